// Test helper started in place of the network updater.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    int sleep_ms = 0;
    // A missing file leaves the delay at zero. The path is relative, so the working folder
    // decides.
    if (std::ifstream in("sleep_ms"); in) in >> sleep_ms;
    std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms));
    std::ofstream out("started.txt.tmp");
    out << "args=" << (argc - 1) << "\n";
    out << "cwd=" << std::filesystem::current_path().string() << "\n";
    out.close();
    // Renamed after closing, so started.txt is complete once it appears.
    std::filesystem::rename("started.txt.tmp", "started.txt");
    (void)argv;
    return 0;
}
