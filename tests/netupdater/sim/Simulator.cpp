/*
 * Runs HTTP and HTTPS servers on loopback that play the device and the maker's sites. Sim_Server
 * owns the listening thread and records each request from the httplib logger; the derived servers
 * register their routes first and call Start last. Handlers read the configuration to decide
 * between a normal answer and a fault, and the device keeps its upload progress and reboot state
 * under state_mutex_. Derived destructors call Stop themselves, so that no handler still runs when
 * their members are destroyed.
 */
#include "tests/netupdater/sim/Simulator.h"

#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tess::sim {

namespace {

// What a handler learnt about the body it streamed; merged into the record by the logger.
struct Body_Info {
    // Tells a streamed upload from a request whose body httplib put into req.body.
    bool set = false;
    std::string sha256;
    size_t size = 0;
    std::string part_name, part_file_name;
    double seconds = 0;
};
// httplib runs the handler and the logger of a request on the same worker thread, so parallel
// uploads do not mix their data here.
thread_local Body_Info t_body;

// Counts bytes and, if switched on, hashes them piece by piece. When off, Hex returns an empty
// string but Size still works.
class Hasher {
public:
    explicit Hasher(bool on) : ctx_(on ? EVP_MD_CTX_new() : nullptr)
    {
        if (ctx_) EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr);
    }
    ~Hasher() { if (ctx_) EVP_MD_CTX_free(ctx_); }
    void Add(const char* d, size_t n)
    {
        size_ += n;
        if (ctx_) EVP_DigestUpdate(ctx_, d, n);
    }
    // Finalises the digest, so call it once, after the last Add.
    std::string Hex()
    {
        if (!ctx_) return {};
        unsigned char md[32];
        unsigned len = 0;
        EVP_DigestFinal_ex(ctx_, md, &len);
        static const char* hex = "0123456789abcdef";
        std::string s;
        for (unsigned i = 0; i < len; ++i) {
            s += hex[md[i] >> 4];
            s += hex[md[i] & 15];
        }
        return s;
    }
    size_t Size() const { return size_; }

private:
    EVP_MD_CTX* ctx_;
    size_t size_ = 0;
};

std::string Base64(const std::string& s)
{
    // Four characters for every three bytes started, plus the zero that EVP_EncodeBlock appends.
    // Five bytes give 4 * 2 + 1 = 9, and the resize below then drops the zero, leaving 8.
    std::string out(4 * ((s.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(s.data()), int(s.size()));
    out.resize(size_t(n));
    return out;
}

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Escapes quotes and backslashes but not control characters, so configured texts must be free of
// those.
std::string Json_Text(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string Recorded_Request::Header(const std::string& lower_name) const
{
    // Names are stored in lower case by the logger, so an upper-case name finds nothing. A missing
    // header and an empty one look the same to the caller.
    auto it = headers.find(lower_name);
    return it == headers.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------------------------------------

Sim_Server::~Sim_Server() { Stop(); }

// Takes ownership of a server whose routes are complete. When it returns, the port is bound and
// the accept loop has normally begun.
void Sim_Server::Start(std::unique_ptr<httplib::Server> server)
{
    server_ = std::move(server);
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        Recorded_Request r;
        r.method = req.method;
        r.target = req.target;
        for (const auto& h : req.headers) r.headers.emplace(Lower(h.first), h.second);
        r.status = res.status;
        // For a streamed body req.body stays empty, so size and hash must come from the handler.
        // The record then has no body text.
        if (t_body.set) {
            r.body_sha256 = t_body.sha256;
            r.body_size = t_body.size;
            r.part_name = t_body.part_name;
            r.part_file_name = t_body.part_file_name;
            r.seconds = t_body.seconds;
        } else {
            r.body_sha256 = Sha256_Hex(req.body);
            r.body_size = req.body.size();
            r.body = req.body;
        }
        // Worker threads are reused; without this reset the next request on this thread would be
        // recorded with the upload's hash.
        t_body = Body_Info();
        Record(std::move(r));
    });
    // An idle connection occupies a worker, so a short keep-alive limits how long Stop may wait
    // for it.
    server_->set_keep_alive_timeout(2);
    server_->set_tcp_nodelay(true);
    // The system picks the port, which lets several simulators run side by side.
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The thread uses a raw pointer, which stays valid because Stop joins the thread before
    // server_ is destroyed.
    httplib::Server* s = server_.get();
    thread_ = std::thread([s] { s->listen_after_bind(); });
    // stop() before the accept loop runs would leave it waiting forever.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Sim_Server::Stop()
{
    // Wakes handlers waiting in Hang first; otherwise the join could last as long as their full
    // wait. Calling Stop twice is harmless, as happens when a derived and then the base destructor
    // run.
    Release();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

void Sim_Server::Record(Recorded_Request r)
{
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(r));
}

std::vector<Recorded_Request> Sim_Server::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can go through it while the server keeps recording.
    return requests_;
}

std::vector<Recorded_Request> Sim_Server::Requests_To(const std::string& prefix) const
{
    std::vector<Recorded_Request> out;
    for (const Recorded_Request& r : Requests())
        if (r.target.rfind(prefix, 0) == 0) out.push_back(r);
    return out;
}

void Sim_Server::Release()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays true from here on, so later calls of Hang return at once. Setting it under the
        // lock keeps a waiter from missing the notification.
        released_ = true;
    }
    cv_.notify_all();
}

void Sim_Server::Hang(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers both a spurious wake-up and a release that came before the wait.
    cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return released_; });
}

// ---------------------------------------------------------------------------------------------

Device_Sim::Device_Sim(Device_Config config)
    : config_(std::move(config)), identity_(Make_Server_Cert("device", nullptr)),
      second_identity_(Make_Server_Cert("device", nullptr))
{
    // Both identities are self-signed and carry the same name but different keys, so their pins
    // differ.
    auto srv = std::make_unique<httplib::SSLServer>(identity_.cert.get(), identity_.key.get());
    httplib::Server& s = *srv;

    // Every answer needs Basic authentication.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (Authorized(req.get_header_value("Authorization"))) return httplib::Server::HandlerResponse::Unhandled;
        res.status = 401;
        res.set_header("WWW-Authenticate", "Basic realm=\"device\"");
        res.set_content("Unauthorized", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });

    s.Get("/api/state", [this](const httplib::Request&, httplib::Response& res) {
        // Holds the request for up to a minute or until the server stops, then answers normally.
        if (config_.state_no_answer) Hang(60000);
        // A configured state_body replaces the whole JSON text, so a test can also send malformed
        // or incomplete answers.
        const std::string body = !config_.state_body.empty()
                                     ? config_.state_body
                                     : "{\"version\":" + Json_Text(config_.version) + ",\"model\":" + Json_Text(config_.model) + "}";
        Key_Change_After("/api/state");
        res.set_content(body, "application/json");
    });

    s.Get(R"(/api/microcontrollers/(\d+)/updateFileProgress)", [this](const httplib::Request&, httplib::Response& res) {
        if (!config_.progress_body.empty()) {
            res.set_content(config_.progress_body, "application/json");
            return;
        }
        std::string info = "No info";
        {
            std::lock_guard<std::mutex> lock(state_mutex_);
            // Before an upload the answer is "No info". After it, each poll moves one entry on and
            // then stays at the last: entries A and B give A, B, B. The check for an empty list
            // also keeps size() - 1 from wrapping round.
            if (micro_started_ && !config_.progress.empty())
                info = config_.progress[std::min(polls_++, config_.progress.size() - 1)];
        }
        res.set_content("{\"info\":" + Json_Text(info) + "}", "application/json");
    });

    // Applies the configured delay and then the configured error for exactly this path. It returns
    // true when the answer is already filled in, and the handler must then stop. The delay also
    // applies without an error, and unlike Hang it is not cut short by Release.
    auto fault = [this](const httplib::Request& req, httplib::Response& res) {
        auto delay = config_.answer_delay_ms.find(req.path);
        if (delay != config_.answer_delay_ms.end()) std::this_thread::sleep_for(std::chrono::milliseconds(delay->second));
        auto it = config_.post_faults.find(req.path);
        if (it == config_.post_faults.end()) return false;
        res.status = it->second.first;
        res.set_content(it->second.second, "text/plain");
        return true;
    };

    s.Post(R"(/api/microcontrollers/(\d+)/updateFile)", [this, fault](const httplib::Request& req, httplib::Response& res) {
        // A refused upload leaves the progress state untouched.
        if (fault(req, res)) return;
        {
            std::lock_guard<std::mutex> lock(state_mutex_);
            micro_started_ = true;
            // A repeated upload plays the progress list from its start again.
            polls_ = 0;
        }
        // Called without state_mutex_ held, so the callback may use methods that lock it, such as
        // Answers_Ping. The answer has not been sent yet.
        if (config_.after_post) config_.after_post(req.path);
        res.set_content("{\"result\":\"ok\"}", "application/json");
    });

    s.Post("/api/firmware/updateFile",
           [this, fault](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
               const auto start = std::chrono::steady_clock::now();
               // The body is hashed as it arrives, so a large image is not kept in memory.
               Hasher h(config_.hash_bodies);
               Body_Info info;
               if (req.is_multipart_form_data()) {
                   reader(
                       [&](const httplib::MultipartFormData& f) {
                           // The names come from the part headers; the hash covers the part's
                           // content without the multipart boundaries. With several parts the last
                           // name stays and the hash runs over all their contents.
                           info.part_name = f.name;
                           info.part_file_name = f.filename;
                           return true;
                       },
                       [&](const char* d, size_t n) {
                           h.Add(d, n);
                           return true;
                       });
               } else {
                   reader([&](const char* d, size_t n) {
                       h.Add(d, n);
                       return true;
                   });
               }
               info.set = true;
               info.size = h.Size();
               info.sha256 = h.Hex();
               // Measures reading the body; a configured answer delay comes later and is not
               // included.
               info.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
               // Handed to the logger before the fault check, so a refused upload is still
               // recorded with its size and hash.
               t_body = info;
               if (config_.print_uploads) {
                   std::printf("UPLOAD bytes=%zu seconds=%.3f agent=%s\n", info.size, info.seconds,
                               req.get_header_value("User-Agent").c_str());
                   std::fflush(stdout);
               }
               // Also happens when the upload is refused below.
               Key_Change_After("/api/firmware/updateFile");
               if (fault(req, res)) return;
               {
                   std::lock_guard<std::mutex> lock(state_mutex_);
                   // An accepted upload starts the simulated reboot, during which Answers_Ping
                   // reports silence.
                   silent_pings_left_ = config_.reboot_silent_pings;
               }
               res.set_content("{\"result\":\"ok\"}", "application/json");
           });

    s.Post(R"(/api/configuration/([A-Za-z0-9_]+))", [fault](const httplib::Request& req, httplib::Response& res) {
        if (fault(req, res)) return;
        res.set_content("{\"result\":\"ok\"}", "application/json");
    });

    // Requests can arrive from here on, so all routes and members must be ready.
    Start(std::move(srv));
}

// The handlers use config_, the identities and state_mutex_, which are gone by the time the base
// destructor runs.
Device_Sim::~Device_Sim() { Stop(); }

void Device_Sim::Key_Change_After(const std::string& path)
{
    // With an empty new_key_after no path matches and the key stays.
    if (config_.new_key_after != path) return;
    auto* ctx = static_cast<httplib::SSLServer*>(server_.get())->ssl_context();
    // The certificate goes first: OpenSSL then drops the old key, while a new key loaded against
    // the old certificate would be refused as a mismatch. Connections already open keep their
    // identity; new handshakes see the second one.
    SSL_CTX_use_certificate(ctx, second_identity_.cert.get());
    SSL_CTX_use_PrivateKey(ctx, second_identity_.key.get());
}

bool Device_Sim::Authorized(const std::string& header) const
{
    // The whole header is compared, so the scheme must be spelled exactly "Basic ".
    return header == "Basic " + Base64(config_.user + ":" + config_.password);
}

bool Device_Sim::Answers_Ping()
{
    std::lock_guard<std::mutex> lock(state_mutex_);
    // A negative count means the device stays silent for good. With 2, two pings fail and the
    // third succeeds, as do those after it.
    if (silent_pings_left_ < 0) return false;
    if (silent_pings_left_ > 0) {
        --silent_pings_left_;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

class Maker_Sim::Download_Server : public Sim_Server {
public:
    // config is held by reference and must outlive the server. The certificate is signed by the
    // given CA, so clients need that CA to verify it.
    Download_Server(Maker_Config& config, const Key_Cert& ca) : config_(config), cert_(Make_Server_Cert("download", &ca))
    {
        auto srv = std::make_unique<httplib::SSLServer>(cert_.cert.get(), cert_.key.get());
        srv->Get(R"(/download/filefold/lin/kvx-am335x/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string name = req.matches[1];
            auto st = config_.file_status.find(name);
            auto it = config_.files.find(name);
            // A configured status wins even when the file exists; a name found in neither map
            // gives 404.
            if (st != config_.file_status.end() || it == config_.files.end()) {
                res.status = st != config_.file_status.end() ? st->second : 404;
                res.set_content("Not here", "text/plain");
                return;
            }
            // The content providers run after this handler has returned, so they share ownership
            // of the data.
            auto data = std::make_shared<std::string>(it->second);
            auto has = [](const std::vector<std::string>& v, const std::string& n) {
                return std::find(v.begin(), v.end(), n) != v.end();
            };
            if (has(config_.chunked, name)) {
                // Sends no Content-Length, so the client does not learn the size in advance;
                // done() marks the end.
                res.set_chunked_content_provider("application/octet-stream", [data](size_t offset, httplib::DataSink& sink) {
                    if (offset >= data->size()) {
                        sink.done();
                        return true;
                    }
                    // 300000 bytes go out as 73 pieces of 4096 and a last one of 992.
                    const size_t n = std::min<size_t>(4096, data->size() - offset);
                    return sink.write(data->data() + offset, n);
                });
            } else {
                const bool cut = has(config_.cut_halfway, name);
                // The full size is announced even for a cut file. With 300000 bytes the provider
                // sends 150000 and then returns false, which breaks off the transfer, so the
                // client receives less than promised.
                res.set_content_provider(data->size(), "application/octet-stream",
                                         [data, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                             if (cut && offset >= data->size() / 2) return false;
                                             size_t n = std::min<size_t>(length, 4096);
                                             // Shortens the last piece to end exactly at the
                                             // middle.
                                             if (cut) n = std::min(n, data->size() / 2 - offset);
                                             return sink.write(data->data() + offset, n);
                                         });
            }
        });
        Start(std::move(srv));
    }
    ~Download_Server() override { Stop(); }

private:
    Maker_Config& config_;
    Key_Cert cert_;
};

class Maker_Sim::Web_Server : public Sim_Server {
public:
    explicit Web_Server(Maker_Config& config) : config_(config)
    {
        auto srv = std::make_unique<httplib::Server>();
        srv->Get("/home/download/GetversionSW.asp", [this](const httplib::Request&, httplib::Response& res) {
            // Status and text are read at each request; this server speaks plain HTTP, unlike the
            // download server.
            res.status = config_.version_status;
            res.set_content(config_.version_answer, "text/html");
        });
        Start(std::move(srv));
    }
    ~Web_Server() override { Stop(); }

private:
    Maker_Config& config_;
};

Maker_Sim::Maker_Sim(Maker_Config config) : config_(std::move(config)), ca_(Make_Ca("test CA"))
{
    // Needs ca_ to exist already, since the download certificate is signed with it.
    download_ = std::make_unique<Download_Server>(config_, ca_);
    web_ = std::make_unique<Web_Server>(config_);
}

// Defined here because the nested server classes must be complete where their unique_ptr members
// are destroyed.
Maker_Sim::~Maker_Sim() = default;

int Maker_Sim::Download_Port() const { return download_->Port(); }
int Maker_Sim::Web_Port() const { return web_->Port(); }

int Free_Port()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for an unused port, which getsockname then reads back in network byte
    // order.
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    // Nothing listens on the port afterwards, so a connection to it is normally refused; it is not
    // reserved, and another process may take it.
    close(fd);
    return port;
}

} // namespace tess::sim
