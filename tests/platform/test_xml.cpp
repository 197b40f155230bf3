#include "platform/XmlFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tess;

TEST(Xml, ProjectFileHasRootFirstAndVersionCommentAfter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("P.xml");
    pugi::xml_document doc;
    auto root = New_Project_Document(doc, "Par_Gen");
    Add_Text_Element(root, "Name", QString::fromUtf8("Caf\u00e9 & <x>"));
    ASSERT_TRUE(Save_Project_Xml(path, doc));
    const QByteArray text = test::Read_All(path);
    EXPECT_TRUE(text.startsWith("<Par_Gen>")) << text.toStdString();
    EXPECT_TRUE(text.trimmed().endsWith("<!--SW_VERSION = 1.000-->")) << text.toStdString();
    EXPECT_FALSE(text.contains("<?xml"));

    pugi::xml_document back;
    pugi::xml_node r;
    ASSERT_TRUE(Load_Xml_File(path, back, &r));
    EXPECT_STREQ(r.name(), "Par_Gen");
    EXPECT_EQ(Child_Text(r, "Name"), QString::fromUtf8("Caf\u00e9 & <x>"));
    // Saving twice keeps one comment.
    ASSERT_TRUE(Save_Project_Xml(path, back));
    EXPECT_EQ(test::Read_All(path).count("SW_VERSION"), 1);
}

TEST(Xml, RootIsFirstElementAfterDeclarationOrComment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.xml");
    test::Write_All(path, "<?xml version=\"1.0\"?><!-- c --><Root><A>1</A></Root>");
    pugi::xml_document doc;
    pugi::xml_node r;
    ASSERT_TRUE(Load_Xml_File(path, doc, &r));
    EXPECT_STREQ(r.name(), "Root");
}

TEST(Xml, MalformedFileGivesReasonAndFailedSaveKeepsOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.xml");
    // The closing tag does not match the open A element, so parsing must fail. The root pointer is
    // null here, as the caller does not need it.
    test::Write_All(path, "<Root><A></Root>");
    pugi::xml_document doc;
    QString err;
    EXPECT_FALSE(Load_Xml_File(path, doc, nullptr, &err));
    EXPECT_FALSE(err.isEmpty());

    // A folder that cannot be written: the old file stays untouched.
    const QString ro = dir.filePath("ro");
    QDir().mkpath(ro);
    const QString keep = ro + "/keep.xml";
    test::Write_All(keep, "old");
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    pugi::xml_document d2;
    New_Project_Document(d2, "R");
    const bool saved = Save_Project_Xml(keep, d2, &err);
    // Write permission is given back before the checks so the temporary folder can be removed.
    QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // An account with full rights can write despite the permissions, so the old content is checked
    // only when the save really failed.
    if (!saved) { EXPECT_EQ(test::Read_All(keep), QByteArray("old")); }
}

TEST(Xml, ProjectFileOverItsCapIsRefusedUnparsed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xml");
    const QByteArray doc = "<Root><A>1</A></Root>";
    test::Write_All(path, doc);
    pugi::xml_document d;
    pugi::xml_node r;
    QString err;
    EXPECT_TRUE(Load_Xml_File(path, d, &r, &err, 0, doc.size()));
    EXPECT_FALSE(Load_Xml_File(path, d, &r, &err, 0, doc.size() - 1));
    EXPECT_TRUE(err.contains(path) && err.contains(QStringLiteral("larger than"))) << err.toStdString();
}
