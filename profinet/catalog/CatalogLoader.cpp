#include "profinet/catalog/CatalogLoader.h"
#include "profinet/catalog/Catalog.h"
#include "profinet/gsdml/Gsdml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace tess {

QStringList Catalog_Files(const QString& dir)
{
    QStringList out;
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) return out;
    QDir d(dir);
    const QFileInfoList files = d.entryInfoList({QStringLiteral("GSDML*.xml")},
                                                QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : files) {
        if (fi.isSymLink() || !fi.isFile()) continue;
        if (!fi.permission(QFileDevice::WriteOwner)) continue;  // read-only
        out << fi.fileName();
    }
    return out;
}

std::vector<std::unique_ptr<TGSDML>> Load_Catalog(const QString& dir, const std::atomic<bool>* stop)
{
    std::vector<std::unique_ptr<TGSDML>> docs;
    for (const QString& name : Catalog_Files(dir)) {
        if (stop && *stop) break;
        if (std::unique_ptr<TGSDML> doc = Decode_GSDML_File(dir, name, nullptr, stop)) docs.push_back(std::move(doc));
    }
    return docs;
}

int Insert_Into_Catalog(std::vector<std::unique_ptr<TGSDML>>& docs)
{
    int added = 0;
    for (std::unique_ptr<TGSDML>& doc : docs)
        if (doc && Catalog_Root().AddGSDML(doc)) ++added;
    docs.clear();  // refused documents are discarded
    return added;
}

TPROFINETCatLoad::TPROFINETCatLoad(const QString& dir, std::function<void(std::vector<std::unique_ptr<TGSDML>>&)> done)
    : dir_(dir), done_(std::move(done))
{
}

TPROFINETCatLoad::~TPROFINETCatLoad()
{
    // The thread uses dir_, done_ and stop_, so it must have ended before these members are
    // destroyed.
    Request_Stop();
    wait();
}

void TPROFINETCatLoad::Execute()
{
    std::vector<std::unique_ptr<TGSDML>> docs = Load_Catalog(dir_, &stop_);
    if (!stop_ && done_) done_(docs);
}

Catalog_Loaders::Catalog_Loaders(QObject* parent) : QObject(parent) {}

Catalog_Loaders::~Catalog_Loaders() { Stop_All(); }

namespace {
QPointer<Catalog_Loaders>& Loaders_Instance()
{
    // QPointer becomes null when the application object deletes the registry as its child, so a
    // later stop finds nothing instead of a dangling pointer.
    static QPointer<Catalog_Loaders> instance;
    return instance;
}
} // namespace

Catalog_Loaders& Catalog_Loaders::Instance()
{
    QPointer<Catalog_Loaders>& instance = Loaders_Instance();
    if (!instance) instance = new Catalog_Loaders(QCoreApplication::instance());
    return *instance;
}

void Start_Catalog_Loader(const QString& dir, Catalog_Loaders::Sign_Call show_sign, Catalog_Loaders::Sign_Call hide_sign)
{
    Catalog_Loaders::Instance().Start(dir, std::move(show_sign), std::move(hide_sign));
}

void Stop_Catalog_Loaders()
{
    if (Catalog_Loaders* l = Loaders_Instance().data()) l->Stop_All();
}

void Catalog_Loaders::Start(const QString& dir, Sign_Call show_sign, Sign_Call hide_sign)
{
    auto token = std::make_shared<bool>(false);  // set when the loader is cancelled
    ++active_;
    if (show_sign) show_sign();
    auto* thread = new TPROFINETCatLoad(dir, [this, token, hide_sign](std::vector<std::unique_ptr<TGSDML>>& docs) {
        // The documents reach the catalog on this object's thread only.
        auto shared = std::make_shared<std::vector<std::unique_ptr<TGSDML>>>(std::move(docs));
        // The shared pointer keeps the documents alive until the queued call runs, after this
        // callback has returned.
        QMetaObject::invokeMethod(this, [this, token, hide_sign, shared] {
            // Tested before anything else: after Stop_All the thread is deleted and its entry in
            // running_ is gone.
            if (*token) return;
            Insert_Into_Catalog(*shared);
            for (auto it = running_.begin(); it != running_.end(); ++it)
                if (it->cancelled == token) {
                    it->thread->wait();  // its last step was to post this call
                    delete it->thread;
                    running_.erase(it);
                    break;
                }
            if (--active_ == 0 && hide_sign) hide_sign();
        }, Qt::QueuedConnection);
    });
    running_.push_back({thread, token});
    thread->start();
}

void Catalog_Loaders::Stop_All()
{
    // Every loader is told to stop before the first join, so the threads wind down side by side.
    for (Running& r : running_) {
        *r.cancelled = true;
        r.thread->Request_Stop();
    }
    for (Running& r : running_) {
        r.thread->wait();
        delete r.thread;
    }
    running_.clear();
    active_ = 0;
}

} // namespace tess
