#include "protocols/mqtt/rules/Bridges.h"
#include "common/LangTexts.h"
#include "common/CertificateFiles.h"
#include "common/TextHelpers.h"
#include "projectfiles/RuleFiles.h"

namespace tess {

QStringList Versioni_SL() { return {QStringLiteral("MQTTV31"), QStringLiteral("MQTTV311"), QStringLiteral("MQTTV50")}; }
QStringList Direction_Items() { return {QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("BOTH")}; }
QStringList Bridge_QoS_Items() { return {QStringLiteral("QoS0"), QStringLiteral("QoS1"), QStringLiteral("QoS2")}; }

Mqtt_Check Check_Bridges(const Bridge_List& bridges)
{
    Mqtt_Check res;
    // Fills the shared result and returns it, so each rule below can leave the routine at the
    // first failure.
    auto fail = [&](int slot, const QStringList& args) {
        res.ok = false;
        res.slot = slot;
        res.message = Format_Text(Txt(slot), args);
        return res;
    };
    auto empty = [](const QString& s) { return Trim_Blanks(s).isEmpty(); };
    for (size_t i = 0; i < bridges.size(); ++i) {
        const TBridge& b = bridges[i];
        if (b.fAddress.isEmpty()) continue;
        // Messages count from 1 by position in the list, and entries without an address still
        // count: if the first is blank, the second is reported as 2.
        const QStringList n{QString::number(i + 1)};
        // An address made only of blanks passes the untrimmed test above and is caught here.
        if (empty(b.fAddress)) return fail(1859, n);
        const qint64 port = Cell_Number(b.fPort);
        // Text that is not a number arrives as -1, so the lower bound rejects it too; 0 and 65535
        // are accepted.
        if (port < 0 || port > 65535) return fail(1860, n);
        if (empty(b.fVersion)) return fail(1861, n);
        const qint64 keep = Cell_Number(b.fKeepAlive);
        if (keep < 0 || keep > 1000000000) return fail(1862, n);
        if (empty(b.fRemoteIDClient)) return fail(1863, n);
        // A user without a password is accepted, a password without a user is not.
        if (empty(b.fUser) && !empty(b.fPassword)) return fail(1864, n);
        if (b.fEnTLS) {
            const bool ca = !empty(b.fCACert), cert = !empty(b.fClientCert), key = !empty(b.fPrivateKey);
            const bool all = ca && cert && key, none = !ca && !cert && !key, ca_only = ca && !cert && !key;
            // Three combinations pass: all three names, none, or the CA certificate alone. A CA
            // and a client certificate without the private key, for example, give 1865. With TLS
            // off the names are not looked at.
            if (!all && !none && !ca_only) return fail(1865, n);
        }
        for (size_t k = 0; k < b.Topics_List.size(); ++k) {
            const TBridgeTopic& t = b.Topics_List[k];
            // A disabled topic is skipped but keeps its number, so k + 1 is still its place in the
            // list.
            if (!t.fEnable) continue;
            const QStringList nk{QString::number(i + 1), QString::number(k + 1)};
            if (empty(t.fLocalTopic)) return fail(1868, nk);
            if (empty(t.fRemoteTopic)) return fail(1869, nk);
            if (empty(t.fDirection)) return fail(1870, nk);
            if (empty(t.fQoS)) return fail(1871, nk);
        }
    }
    return res;
}

QString Bare_Certificate_Name(const QString& name) { return Is_Bare_File_Name(name) ? name : QString(); }

bool Load_Bridges(const QString& path, Bridge_List* bridges, QString* error)
{
    *bridges = Bridge_List(1);
    Rule_File file;
    if (!Read_Rule_File(MQTT_Bridges_File(), path, &file, error)) return false;
    const std::vector<Rule_Row>& rows = file.Rows(rule_sections::kBridges);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rule_Row& r = rows[i];
        // The first row fills the blank bridge already in the list and later rows append: two rows
        // give two bridges, no rows leave the blank one.
        if (i > 0) bridges->emplace_back();
        // Taken anew on each pass, because appending can move the elements and leave an older
        // reference dangling.
        TBridge& b = bridges->back();
        b.fAddress = r.Cell(0);
        b.fPort = r.Cell(1);
        b.fVersion = r.Cell(2);
        b.fCleanSession = Is_True_Text(r.Cell(3));
        b.fKeepAlive = r.Cell(4);
        b.fRetain = Is_True_Text(r.Cell(5));
        b.fUnsecure = Is_True_Text(r.Cell(6));
        b.fRemoteIDClient = r.Cell(7);
        b.fUser = r.Cell(8);
        b.fPassword = r.Cell(9);
        b.fEnTLS = Is_True_Text(r.Cell(10));
        // A refused name turns empty without an error here. If a TLS bridge with an address loses
        // one of three names this way, Check_Bridges stops it later.
        b.fCACert = Bare_Certificate_Name(r.Cell(11));
        b.fClientCert = Bare_Certificate_Name(r.Cell(12));
        b.fPrivateKey = Bare_Certificate_Name(r.Cell(13));
        b.fMnemonic = r.Cell(14);
        // 512 topics still load. With 513 the whole file is refused and the bridges read so far
        // give way to one blank bridge, so the caller is not left with half a list.
        if (r.Children.size() > size_t(kBridge_Topic_Rows)) {
            if (error)
                *error = Too_Many_Rows(QLatin1String(MQTT_Bridges_File().File_Name),
                                       Rule_Row_Location(MQTT_Bridges_File(), rule_sections::kBridges, int(i)) +
                                           QStringLiteral(" MQTT_Topics"),
                                       int(r.Children.size()), kBridge_Topic_Rows);
            *bridges = Bridge_List(1);
            return false;
        }
        b.Topics_List.reserve(r.Children.size());
        for (const Rule_Row& c : r.Children) {
            TBridgeTopic t;
            t.fEnable = Is_True_Text(c.Cell(0));
            t.fLocalTopic = c.Cell(1);
            t.fRemoteTopic = c.Cell(2);
            t.fDirection = c.Cell(3);
            t.fQoS = c.Cell(4);
            t.fMnemonic = c.Cell(5);
            b.Topics_List.push_back(std::move(t));
        }
    }
    return true;
}

bool Save_Bridges(const QString& path, const Bridge_List& bridges, int model, QString* error)
{
    Rule_File file(MQTT_Bridges_File());
    std::vector<Rule_Row>& rows = file.Rows(rule_sections::kBridges);
    for (const TBridge& b : bridges) {
        if (b.fAddress.isEmpty()) continue;
        Rule_Row r;
        r.Cells = {b.fAddress,       b.fPort,  b.fVersion,         True_False_Text(b.fCleanSession), b.fKeepAlive,
                   True_False_Text(b.fRetain), True_False_Text(b.fUnsecure), b.fRemoteIDClient, b.fUser, b.fPassword,
                   True_False_Text(b.fEnTLS), Bare_Certificate_Name(b.fCACert), Bare_Certificate_Name(b.fClientCert),
                   Bare_Certificate_Name(b.fPrivateKey), b.fMnemonic};
        for (const TBridgeTopic& t : b.Topics_List)
            r.Children.push_back(
                Rule_Row{{True_False_Text(t.fEnable), t.fLocalTopic, t.fRemoteTopic, t.fDirection, t.fQoS, t.fMnemonic}, 0, {}});
        rows.push_back(std::move(r));
    }
    return Write_Rule_File(file, path, model, error);
}

} // namespace tess
