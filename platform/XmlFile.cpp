/*
 * Reads, builds and writes XML documents through pugixml, with file access left to the bounded
 * reader and the atomic writer. Loading reads the whole file into memory, parses it and then looks
 * for the first element. Both save functions end in Save_Xml_File, which builds the complete text
 * before the target is written.
 */
#include "platform/XmlFile.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"

#include <QFile>

namespace tess {

bool Load_Xml_File(const QString& path, pugi::xml_document& doc, pugi::xml_node* root, QString* error,
                   unsigned extra_parse_flags, qint64 max_bytes)
{
    QByteArray data;
    if (Read_File_Bounded(path, max_bytes, data, error) != Read_Result::Ok) return false;
    // load_buffer copies the bytes, so `doc` does not depend on `data` after the return. Comments
    // are asked for because pugixml's defaults drop them.
    pugi::xml_parse_result res = doc.load_buffer(data.constData(), size_t(data.size()),
                                                 pugi::parse_default | pugi::parse_comments | extra_parse_flags,
                                                 pugi::encoding_auto);
    if (!res) {
        if (error) *error = QStringLiteral("%1: %2 at offset %3").arg(path, QString::fromUtf8(res.description())).arg(qlonglong(res.offset));
        return false;
    }
    pugi::xml_node first = doc.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        if (error) *error = QStringLiteral("%1: no root element").arg(path);
        return false;
    }
    if (root) *root = first;
    return true;
}

QString Child_Text(const pugi::xml_node& parent, const char* name, bool* found)
{
    pugi::xml_node n = parent.child(name);
    // An existing but empty element also gives empty text; only `found` tells it from a missing
    // one.
    if (found) *found = bool(n);
    return n ? Qs(n.text().get()) : QString();
}

pugi::xml_node New_Project_Document(pugi::xml_document& doc, const char* root_name)
{
    // Node handles taken from the document before this call are invalid afterwards.
    doc.reset();
    return doc.append_child(root_name);
}

pugi::xml_node Add_Text_Element(pugi::xml_node parent, const char* name, const QString& value)
{
    pugi::xml_node n = parent.append_child(name);
    n.append_child(pugi::node_pcdata).set_value(Us(value).c_str());
    return n;
}

bool Save_Project_Xml(const QString& path, pugi::xml_document& doc, QString* error, const QString& version, bool owner_only)
{
    // Drop any comment left from an earlier save, then put the version comment after the root.
    for (pugi::xml_node n = doc.first_child(); n;) {
        // The successor is fetched first because remove_child destroys the node.
        pugi::xml_node next = n.next_sibling();
        // Only document-level nodes go; comments inside the root element stay. Repeated saves of
        // one document therefore end with a single version comment.
        if (n.type() != pugi::node_element) doc.remove_child(n);
        n = next;
    }
    doc.append_child(pugi::node_comment).set_value(Us(QStringLiteral("SW_VERSION = ") + version).c_str());
    return Save_Xml_File(path, doc, error, false, owner_only);
}

bool Save_Xml_File(const QString& path, const pugi::xml_document& doc, QString* error, bool with_declaration, bool owner_only)
{
    // Straight into one buffer: large rule files are written without an intermediate copy.
    struct Buffer_Writer : pugi::xml_writer {
        QByteArray bytes;
        void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
    } out;
    unsigned flags = pugi::format_indent;
    // pugixml adds a declaration by itself when the document has none, so leaving it out takes a
    // flag.
    if (!with_declaration) flags |= pugi::format_no_declaration;
    doc.save(out, "  ", flags, pugi::encoding_utf8);
    return Write_File_Atomic(path, out.bytes, error, owner_only);
}

} // namespace tess
