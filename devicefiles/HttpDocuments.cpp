/*
 * Turns HTTP/REST settings and a rules table into JSON documents for the HTTP converter and the
 * web server. Make_HttpServerConverter_Json drives the first: the settings start a THTTP record,
 * the enabled rules are added to it, and the finished record is written out. The web server has
 * its own pair, where Read_Web_Certificates fills the record that Webserver_Json writes.
 */
#include "devicefiles/HttpDocuments.h"
#include "devicefiles/TableReader.h"
#include "platform/XmlFile.h"
#include "projectfiles/ParGenReader.h"

namespace tess {

namespace {

// Both ends count: 100 and 199 pass, 99 and 200 do not.
bool Http_Model(int model) { return model >= 100 && model <= 199; }

} // namespace

THTTP Default_HTTP_Settings() { return THTTP(); }

THTTP Read_HTTP_Settings(const ParGen_File& pargen, int model)
{
    THTTP h;
    if (!Http_Model(model)) return h;
    h.EnUserPass = pargen.Flag(Par::HTTP_REST_En_User_Pass);
    h.User = pargen.Text(Par::HTTP_REST_Username);
    h.Pass = pargen.Text(Par::HTTP_REST_Password);
    // The match is exact and case-sensitive, so "https" leaves the flag false.
    h.Https_Only = pargen.Text(Par::HTTP_REST_Protocol, {}) == QLatin1String("HTTPS");
    return h;
}

bool Read_HTTP_Rules(const pugi::xml_node& root, THTTP& http, QString* error)
{
    // Only the rules are reset; settings read earlier into the same record survive.
    http.Rules.clear();
    const File_Spec& spec = HTTP_REST_File();
    Rule_File file;
    const Section_Spec& rules = spec.Sections[rule_sections::kHttp_Rules];
    static const Wanted_List kWanted{{&rules, ~Attr_Mask(rules, {"Mnemonic"})}};
    if (!Read_Rule_Root(spec, root, &file, error, Rule_Read::Structure, &kWanted)) return false;
    const std::vector<Rule_Row>& rows = file.Rows(rule_sections::kHttp_Rules);
    static const int kEnable = rules.Index_Of("Enable"), kEndpoint = rules.Index_Of("Endpoint"),
                     kMethod = rules.Index_Of("Method"), kTemplate = rules.Index_Of("Template");
    for (size_t i = 0; i < rows.size(); ++i) {
        Row_Reader r(rows[i], spec, rule_sections::kHttp_Rules, int(i));
        // Disabled rows are left before their required fields are read, so a gap in one raises no
        // error here.
        if (r.Text_Or(kEnable, {}) != QLatin1String("Y")) continue;
        THTTP_Rule rule;
        rule.Endpoint = r.Required(kEndpoint);
        rule.Method = r.Required(kMethod);
        rule.Templeate = r.Required(kTemplate);
        // One check covers the three reads above; a bad row fails the whole file, not just itself.
        if (!r.Ok()) {
            if (error) *error = r.Error();
            return false;
        }
        http.Rules.push_back(std::move(rule));
    }
    return true;
}

Web_Certificates Read_Web_Certificates(const ParGen_File& pargen, int model, const Cert_Loader& load_cert)
{
    Web_Certificates c;
    if (!Http_Model(model) || !pargen.Flag(Par::HTTP_REST_Use_Custom_Cert)) return c;
    // Certificate and key are handled separately, so one can be filled while the other stays
    // empty.
    if (pargen.Has(Par::HTTP_REST_TLS_Certificate)) c.Certificate = load_cert(pargen.Text(Par::HTTP_REST_TLS_Certificate));
    if (pargen.Has(Par::HTTP_REST_TLS_Key)) c.Key = load_cert(pargen.Text(Par::HTTP_REST_TLS_Key));
    return c;
}

Json_Value HttpServerConverter_Json(const THTTP& http)
{
    Json_Value doc = Json_Value::Object();
    // Without a login the basic_auth key is left out altogether instead of being written with
    // empty texts.
    if (http.EnUserPass) {
        Json_Value auth = Json_Value::Object();
        auth.Add(QStringLiteral("username"), Json_Value::Str(http.User));
        auth.Add(QStringLiteral("password"), Json_Value::Str(http.Pass));
        doc.Add(QStringLiteral("basic_auth"), std::move(auth));
    }
    doc.Add(QStringLiteral("https_only"), Json_Value::Bool(http.Https_Only));
    Json_Value rules = Json_Value::Array();
    for (const THTTP_Rule& r : http.Rules) {
        Json_Value o = Json_Value::Object();
        o.Add(QStringLiteral("endpoint"), Json_Value::Str(r.Endpoint));
        o.Add(QStringLiteral("method"), Json_Value::Str(r.Method));
        o.Add(QStringLiteral("template_string"), Json_Value::Str(r.Templeate));
        rules.Push(std::move(o));
    }
    doc.Add(QStringLiteral("rules"), std::move(rules));
    return doc;
}

Json_Value Webserver_Json(const Web_Certificates& certs)
{
    Json_Value doc = Json_Value::Object();
    doc.Add(QStringLiteral("certificate"), Json_Value::Str(certs.Certificate));
    doc.Add(QStringLiteral("key"), Json_Value::Str(certs.Key));
    doc.Add(QStringLiteral("port"), Json_Value::Int(443));
    doc.Add(QStringLiteral("insecure_port"), Json_Value::Int(80));
    doc.Add(QStringLiteral("bind_local"), Json_Value::Bool(false));
    return doc;
}

bool Make_HttpServerConverter_Json(const ParGen_File& pargen, const QString& rules_path, int model, Json_Value* doc,
                                   QString* error)
{
    THTTP http = pargen.Exists() ? Read_HTTP_Settings(pargen, model) : Default_HTTP_Settings();
    pugi::xml_document xml;
    pugi::xml_node root;
    bool exists = false;
    // A missing rules file is no error: `exists` stays false and the document gets an empty rules
    // array. A load failure ends the build.
    if (!Load_Table_File(rules_path, xml, &root, &exists, error)) return false;
    if (exists && !Read_HTTP_Rules(root, http, error)) return false;
    // `doc` may be null, which turns the call into a check of the sources; on failure it is left
    // untouched.
    if (doc) *doc = HttpServerConverter_Json(http);
    return true;
}

} // namespace tess
