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

// HTTP/REST group of ParGen.xml (root given); read only for models 100 to 199.
THTTP Read_HTTP_Settings(const pugi::xml_node& pargen_root, int model);
THTTP Default_HTTP_Settings();
// The enabled rules of HTTP_REST_Server.xml (root given); false with the error text.
bool Read_HTTP_Rules(const pugi::xml_node& root, THTTP& http, QString* error);
// The web server's certificate and key, only with the custom-certificate flag.
Web_Certificates Read_Web_Certificates(const pugi::xml_node& pargen_root, int model, const Cert_Loader& load_cert);

Json_Value HttpServerConverter_Json(const THTTP& http);
Json_Value Webserver_Json(const Web_Certificates& certs);

// Reads the project files (a missing one gives defaults) and gives the file bytes;
// false with the error box text when a file cannot be read.
bool Make_HttpServerConverter_File(const QString& pargen_path, const QString& rules_path, int model,
                                   QByteArray* bytes, QString* error);
bool Make_Webserver_File(const QString& pargen_path, int model, const Cert_Loader& load_cert,
                         QByteArray* bytes, QString* error);

} // namespace tess
