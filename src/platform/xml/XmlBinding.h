#pragma once

// Everything a binding unit needs: the node layer and the accessor macros.
// See README.md in this folder for how a binding class is declared.

#include "platform/xml/TXMLDocument.h"
#include "platform/xml/TXMLNode.h"
#include "platform/xml/TXMLNodeCollection.h"
#include "platform/xml/TXMLNodeList.h"

// Text attribute: Get_<Name>() and Set_<Name>(text).  Write is Always or NonEmpty.
#define QV_XML_ATTR(Name, XmlName, Write)               \
    QString Get_##Name() const {                        \
        return AttrText(QStringLiteral(XmlName));       \
    }                                                   \
    void Set_##Name(const QString &value) {             \
        SetAttr##Write(QStringLiteral(XmlName), value); \
    }

// 32-bit integer attribute.  Write is IntAlways or IntNonZero.
#define QV_XML_INT_ATTR(Name, XmlName, Write)           \
    int Get_##Name() const {                            \
        return AttrInt(QStringLiteral(XmlName));        \
    }                                                   \
    void Set_##Name(int value) {                        \
        SetAttr##Write(QStringLiteral(XmlName), value); \
    }

// Single child element of a binding class, created as the last child when absent.
#define QV_XML_CHILD(Name, XmlName, Class)            \
    Class *Get_##Name() {                             \
        return Child<Class>(QStringLiteral(XmlName)); \
    }

// Text child (an element whose value is its own text).  Write is Always or NonEmpty.
#define QV_XML_TEXT_CHILD(Name, XmlName, Write)              \
    QString Get_##Name() {                                   \
        return ChildText(QStringLiteral(XmlName));           \
    }                                                        \
    void Set_##Name(const QString &value) {                  \
        SetChildText##Write(QStringLiteral(XmlName), value); \
    }

// Typed text children.  Write is Always or NonZero.
#define QV_XML_INT_TEXT_CHILD(Name, XmlName, Write)         \
    int Get_##Name() {                                      \
        return ChildInt(QStringLiteral(XmlName));           \
    }                                                       \
    void Set_##Name(int value) {                            \
        SetChildInt##Write(QStringLiteral(XmlName), value); \
    }
#define QV_XML_SMALLINT_TEXT_CHILD(Name, XmlName, Write)         \
    qint16 Get_##Name() {                                        \
        return ChildSmallInt(QStringLiteral(XmlName));           \
    }                                                            \
    void Set_##Name(qint16 value) {                              \
        SetChildSmallInt##Write(QStringLiteral(XmlName), value); \
    }
#define QV_XML_BOOL_TEXT_CHILD(Name, XmlName)               \
    bool Get_##Name() {                                     \
        return ChildBool(QStringLiteral(XmlName));          \
    }                                                       \
    void Set_##Name(bool value) {                           \
        SetChildBoolAlways(QStringLiteral(XmlName), value); \
    }

// Items of a collection (container or hosted list): Get_<ItemName>(index),
// Add() and Insert(childIndex), all typed as ItemClass.
#define QV_XML_ITEMS(ItemName, ItemClass)        \
    ItemClass *Get_##ItemName(int index) const { \
        return ItemAs<ItemClass>(index);         \
    }                                            \
    ItemClass *Add() {                           \
        return AddItemAs<ItemClass>();           \
    }                                            \
    ItemClass *Insert(int index) {               \
        return InsertItemAs<ItemClass>(index);   \
    }
