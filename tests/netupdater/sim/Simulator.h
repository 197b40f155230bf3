#pragma once
// A device and the maker's servers on 127.0.0.1, for the updater's tests and benchmark.
#include "tests/netupdater/sim/Pki.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib { class Server; }

namespace tess::sim {

struct Recorded_Request {
    std::string method;
    std::string target;  // path and query
    std::multimap<std::string, std::string> headers;  // names in lower case
    std::string body_sha256;
    size_t body_size = 0;
    std::string body;  // the body itself, except for the streamed firmware upload
    std::string part_name, part_file_name;  // multipart upload
    int status = 0;
    double seconds = 0;  // time to read the body
    std::string Header(const std::string& lower_name) const;
};

// A listening HTTP(S) server with a request log; shared by the device and the maker's servers.
class Sim_Server {
public:
    virtual ~Sim_Server();
    int Port() const { return port_; }
    std::vector<Recorded_Request> Requests() const;
    std::vector<Recorded_Request> Requests_To(const std::string& target_prefix) const;
    // Lets every hanging answer go (a test that asked for "no answer" ends).
    void Release();

protected:
    void Start(std::unique_ptr<httplib::Server> server);
    void Stop();
    void Record(Recorded_Request r);
    // Waits until Release() or the time-out.
    void Hang(int ms);
    std::unique_ptr<httplib::Server> server_;

private:
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::vector<Recorded_Request> requests_;
};

struct Device_Config {
    std::string user = "tovel", password = "tovel";
    std::string version = "1.0.0";
    std::string model = "DVQ4K09-R71-E";
    // One progress text per poll after the microcontroller upload (the last one repeats).
    std::vector<std::string> progress = {"No info", "Erasing", "Writing", "Writing", "Flash complete"};
    // Faults on demand.
    std::string state_body;               // not empty: the raw answer of GET /api/state
    bool state_no_answer = false;         // GET /api/state never answers
    std::string progress_body;            // not empty: the raw answer of every progress poll
    std::map<std::string, std::pair<int, std::string>> post_faults;  // path -> status and body
    int reboot_silent_pings = 2;          // pings unanswered after a firmware upload; -1: never back
    std::function<void(const std::string& path)> after_post;  // called with the path of every POST answered
    std::map<std::string, int> answer_delay_ms;  // POST path -> pause after its body was read
    std::string new_key_after;            // path after whose answer the device presents its second key
    bool hash_bodies = true;              // off for the benchmark
    bool print_uploads = false;           // benchmark: one line per firmware upload on stdout
};

class Device_Sim : public Sim_Server {
public:
    explicit Device_Sim(Device_Config config = {});
    ~Device_Sim() override;
    const Key_Cert& Identity() const { return identity_; }
    // The key presented once `new_key_after` was answered.
    const Key_Cert& Second_Identity() const { return second_identity_; }
    // Ping model: false while the device reboots after a firmware upload.
    bool Answers_Ping();
    Device_Config& Config() { return config_; }

private:
    bool Authorized(const std::string& header) const;
    // Presents the second key from the next connection on.
    void Key_Change_After(const std::string& path);
    Device_Config config_;
    Key_Cert identity_, second_identity_;
    std::mutex state_mutex_;
    bool micro_started_ = false;
    size_t polls_ = 0;
    int silent_pings_left_ = 0;
};

struct Maker_Config {
    std::map<std::string, std::string> files;  // name in the firmware folder -> content
    std::map<std::string, int> file_status;    // name -> HTTP status instead of the file
    std::vector<std::string> chunked;          // names sent chunked
    std::vector<std::string> cut_halfway;      // names whose transfer breaks in the middle
    std::string version_answer = "VER. 1.000"; // answer of the version query
    int version_status = 200;
};

// The download server (HTTPS with a test CA) and the plain-HTTP web server of the version query.
class Maker_Sim {
public:
    explicit Maker_Sim(Maker_Config config = {});
    ~Maker_Sim();
    const Key_Cert& Ca() const { return ca_; }
    int Download_Port() const;
    int Web_Port() const;
    Sim_Server& Download() { return *download_; }
    Sim_Server& Web() { return *web_; }
    Maker_Config& Config() { return config_; }

private:
    class Download_Server;
    class Web_Server;
    Maker_Config config_;
    Key_Cert ca_;
    std::unique_ptr<Sim_Server> download_, web_;
};

// A port on 127.0.0.1 with nothing listening.
int Free_Port();

} // namespace tess::sim
