/*
 * Keeps one guarded pointer per form id, which turns null by itself when the form is destroyed;
 * ids from Count upward read as nullptr and are ignored when set.
 */
#include "shell/FormRegistry.h"
#include "platform/FormBase.h"

#include <QPointer>
#include <array>

namespace tess {

namespace {

std::array<QPointer<TessForm>, size_t(Form_Id::Count)>& Places()
{
    static std::array<QPointer<TessForm>, size_t(Form_Id::Count)> s;
    return s;
}

} // namespace

TessForm* Form(Form_Id id)
{
    if (id >= Form_Id::Count) return nullptr;
    return Places()[size_t(id)].data();
}

void Set_Form(Form_Id id, TessForm* form)
{
    if (id < Form_Id::Count) Places()[size_t(id)] = form;
}

} // namespace tess
