#pragma once
// httpServerConverter.json and webserver.json of the HTTP/REST series.
#include "devicefiles/MqttReaders.h"  // Cert_Loader
#include "platform/JsonWriter.h"
#include <QByteArray>
#include <vector>

namespace tess {

struct THTTP_Rule {
    QString Endpoint, Method, Templeate;
};

struct THTTP {
    bool EnUserPass = false;
    QString User, Pass;
    bool Https_Only = false;
    std::vector<THTTP_Rule> Rules;
};

struct Web_Certificates {
    QString Certificate, Key;
};

// HTTP/REST group of ParGen.xml; read only for models 100 to 199.
THTTP Read_HTTP_Settings(const ParGen_File& pargen, int model);
THTTP Default_HTTP_Settings();
// The enabled rules of HTTP_REST_Server.xml (root given); false with the error text.
bool Read_HTTP_Rules(const pugi::xml_node& root, THTTP& http, QString* error);
// The web server's certificate and key, only with the custom-certificate flag.
Web_Certificates Read_Web_Certificates(const ParGen_File& pargen, int model, const Cert_Loader& load_cert);

Json_Value HttpServerConverter_Json(const THTTP& http);
Json_Value Webserver_Json(const Web_Certificates& certs);

// httpServerConverter.json from ParGen.xml and the rules file (a missing file gives defaults);
// false with the error box text when the rules file cannot be read.
bool Make_HttpServerConverter_Json(const ParGen_File& pargen, const QString& rules_path, int model, Json_Value* doc,
                                   QString* error);

} // namespace tess
