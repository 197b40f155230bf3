#include "shell/Forms.h"
#include "deviceupdate/Boot.h"
#include "pargen/ParGen.h"
#include "shell/About.h"
#include "shell/MainWindow.h"
#include "shell/NewProject.h"
#include "shell/OpenConf.h"
#include "shell/SoftOptions.h"

#include <QPointer>
#include <array>

namespace tess {

namespace {

std::array<QPointer<TessForm>, size_t(Form_Id::Count)>& Slots()
{
    static std::array<QPointer<TessForm>, size_t(Form_Id::Count)> s;
    return s;
}

template <class T> TessForm* Make(QWidget* owner) { return new T(owner); }

struct Form_Maker {
    Form_Id id;
    TessForm* (*make)(QWidget* owner);
};

// Forms after the main window, in creation order; a form of later work is one more line here.
const Form_Maker kMakers[] = {
    {Form_Id::New_Project, Make<TFNew_Project>},
    {Form_Id::OpenConf, Make<TFOpenConf>},
    {Form_Id::About, Make<TFAbout>},
    {Form_Id::SoftOptions, Make<TFSoftOptions>},
    {Form_Id::ParGen, Make<TFParGen>},
    {Form_Id::Boot, Make<TFBoot>},
};

template <class T> T* As(Form_Id id) { return static_cast<T*>(Form(id)); }

} // namespace

void Create_Forms(const QString& program_dir)
{
    Destroy_Forms();
    auto* main = new TFTessareleFirmWare(program_dir);
    Slots()[size_t(Form_Id::TessareleFirmWare)] = main;
    for (const Form_Maker& m : kMakers) Slots()[size_t(m.id)] = m.make(main);
    // A language picked in the options re-texts every translated window at once;
    // OK in the options switches the update timer.
    QObject::connect(FSoftOptions(), &TFSoftOptions::Language_Changed, main, &TFTessareleFirmWare::Change_Language);
    QObject::connect(FSoftOptions(), &TFSoftOptions::Connection_Options_Changed, main,
                     &TFTessareleFirmWare::Switch_Update_Timer);
}

void Destroy_Forms()
{
    auto& s = Slots();
    // The other forms are owned by the main window.
    delete s[size_t(Form_Id::TessareleFirmWare)].data();
    for (auto& p : s) {
        delete p.data();
        p = nullptr;
    }
}

TessForm* Form(Form_Id id)
{
    if (id >= Form_Id::Count) return nullptr;
    return Slots()[size_t(id)].data();
}

TFTessareleFirmWare* FTessareleFirmWare() { return As<TFTessareleFirmWare>(Form_Id::TessareleFirmWare); }
TFNew_Project* FNew_Project() { return As<TFNew_Project>(Form_Id::New_Project); }
TFOpenConf* FOpenConf() { return As<TFOpenConf>(Form_Id::OpenConf); }
TFAbout* FAbout() { return As<TFAbout>(Form_Id::About); }
TFSoftOptions* FSoftOptions() { return As<TFSoftOptions>(Form_Id::SoftOptions); }
TFParGen* FParGen() { return As<TFParGen>(Form_Id::ParGen); }
TFBoot* FBoot() { return As<TFBoot>(Form_Id::Boot); }

} // namespace tess
