#pragma once
// Background loading of the catalog folder.
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace tess {

namespace gsdml { class TGSDML; }
using gsdml::TGSDML;

// Names of the files of the catalog folder that are loaded ("GSDML*.xml"), sorted by name without
// regard to case; folders, symbolic links and files without the owner's write permission are left out.
QStringList Catalog_Files(const QString& dir);

// Decodes every catalog file of `dir` into a list of its own; once `stop` is set, the file being
// decoded is dropped and no other is begun.
std::vector<std::unique_ptr<TGSDML>> Load_Catalog(const QString& dir, const std::atomic<bool>* stop = nullptr);

// Hands decoded documents to Catalog_Root; those it refuses are discarded. Returns how many were added.
int Insert_Into_Catalog(std::vector<std::unique_ptr<TGSDML>>& docs);

// One loader thread: decodes the folder, then hands the documents to the user-interface thread.
class TPROFINETCatLoad : public QThread {
    Q_OBJECT
public:
    TPROFINETCatLoad(const QString& dir, std::function<void(std::vector<std::unique_ptr<TGSDML>>&)> done);
    ~TPROFINETCatLoad() override;
    void Request_Stop() { stop_ = true; }

protected:
    void run() override { Execute(); }

private:
    void Execute();
    QString dir_;
    std::function<void(std::vector<std::unique_ptr<TGSDML>>&)> done_;
    std::atomic<bool> stop_{false};
};

// The running loaders. The sign stays shown until the last loader has handed over its documents.
class Catalog_Loaders : public QObject {
    Q_OBJECT
public:
    using Sign_Call = std::function<void()>;
    // The one instance (created on the user-interface thread at first use).
    static Catalog_Loaders& Instance();
    ~Catalog_Loaders() override;

    // Shows the sign and starts one more loader of `dir`.
    void Start(const QString& dir, Sign_Call show_sign, Sign_Call hide_sign);
    int Active() const { return active_; }
    // Interrupts and joins every loader; their documents and sign calls are dropped (program end).
    void Stop_All();

private:
    explicit Catalog_Loaders(QObject* parent);
    friend void Stop_Catalog_Loaders();
    struct Running {
        TPROFINETCatLoad* thread;
        std::shared_ptr<bool> cancelled;
    };
    std::vector<Running> running_;
    int active_ = 0;
};

// Starts one more loader of `dir` behind the loading sign (user-interface thread).
void Start_Catalog_Loader(const QString& dir, Catalog_Loaders::Sign_Call show_sign, Catalog_Loaders::Sign_Call hide_sign);
// Interrupts and joins every running loader, if any (program end).
void Stop_Catalog_Loaders();

} // namespace tess
