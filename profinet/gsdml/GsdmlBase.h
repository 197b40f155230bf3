#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tess::gsdml {

// Root of every model class: the destructor is the only virtual operation, so lists that
// hold items of more than one class tell them apart with dynamic_cast.
class TGsdmlObject {
public:
    TGsdmlObject() = default;
    TGsdmlObject(const TGsdmlObject&) = delete;
    TGsdmlObject& operator=(const TGsdmlObject&) = delete;
    virtual ~TGsdmlObject() = default;
};

// An ordered list that owns its items, in document order.
template <class T>
using TList = std::vector<std::unique_ptr<T>>;

// The XML element a reader fills its object from.
using TXmlElement = pugi::xml_node;

} // namespace tess::gsdml
