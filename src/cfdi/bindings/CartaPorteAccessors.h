#pragma once

// Accessor macros of the carta porte bindings (CartaPorte20_Intf,
// CartaPorte30_Intf, CartaPorte31_Intf).  Their accessors are named Get<Attr>
// and Set<Attr> without the underscore of the comprobante binding, because the
// invoice and waybill builders were written against those names.
//
// In a class the declarations stand in this order: the attribute getters, the
// child getters (list getters and single children alike), the attribute
// setters and, for a collection, Add and Insert.  Child getters and item
// operations are declared here and defined in the unit's source with the
// *_DEF macros, so that a header can name a class before declaring it.

#include "platform/xml/XmlBinding.h"

// Text attribute named as the accessor.  Write is Always (an empty text writes
// the attribute empty) or NonEmpty (an empty text leaves the element as it was).
#define QV_CP_GET(Name)                         \
    QString Get##Name() const {                 \
        return AttrText(QStringLiteral(#Name)); \
    }
#define QV_CP_SET(Name, Write)                        \
    void Set##Name(const QString &value) {            \
        SetAttr##Write(QStringLiteral(#Name), value); \
    }

// 32-bit integer attribute: an absent, empty or non-numeric value fails on
// reading (qv::xml::XmlConversionError); every value is written, 0 included.
#define QV_CP_GET_INT(Name)                    \
    int Get##Name() const {                    \
        return AttrInt(QStringLiteral(#Name)); \
    }
#define QV_CP_SET_INT(Name)                             \
    void Set##Name(int value) {                         \
        SetAttrIntAlways(QStringLiteral(#Name), value); \
    }

// Single child element, created as the last child of the element when absent.
#define QV_CP_CHILD(Name, Class) Class *Get##Name();
#define QV_CP_CHILD_DEF(Owner, Name, Class)         \
    Class *Owner::Get##Name() {                     \
        return Child<Class>(QStringLiteral(#Name)); \
    }

// Collection element (its own element whose children are the items):
// Get<Item>(index) among the getters, Add and Insert after the setters.
#define QV_CP_ITEM(Item, Class) Class *Get##Item(int index) const;
#define QV_CP_ADD_INSERT(Class) \
    Class *Add();               \
    Class *Insert(int index);
#define QV_CP_ITEMS_DEF(Owner, Item, Class)    \
    Class *Owner::Get##Item(int index) const { \
        return ItemAs<Class>(index);           \
    }                                          \
    Class *Owner::Add() {                      \
        return AddItemAs<Class>();             \
    }                                          \
    Class *Owner::Insert(int index) {          \
        return InsertItemAs<Class>(index);     \
    }

// Hosted list (the repeated children of one tag inside a parent that has other
// children too): Add, Insert and Items.
#define QV_CP_LIST(Class)     \
    Class *Add();             \
    Class *Insert(int index); \
    Class *Items(int index) const;
#define QV_CP_LIST_DEF(List, Class)        \
    Class *List::Add() {                   \
        return AddItemAs<Class>();         \
    }                                      \
    Class *List::Insert(int index) {       \
        return InsertItemAs<Class>(index); \
    }                                      \
    Class *List::Items(int index) const {  \
        return ItemAs<Class>(index);       \
    }

// Construction step of a collection element: its items are the children of
// that tag, in the element's own namespace.
#define QV_CP_COLLECTION_DEF(Owner, Item, Class)         \
    void Owner::AfterConstruction() {                    \
        RegisterChildNode<Class>(QStringLiteral(#Item)); \
        SetItemTag(QStringLiteral(#Item));               \
        SetItemInterface<Class>();                       \
    }

// The ten attributes of an address ("Domicilio" of a location and of a
// transport figure): the first seven are optional and written only when given.
#define QV_CP_ADDRESS_GETTERS \
    QV_CP_GET(Calle)          \
    QV_CP_GET(NumeroExterior) \
    QV_CP_GET(NumeroInterior) \
    QV_CP_GET(Colonia)        \
    QV_CP_GET(Localidad)      \
    QV_CP_GET(Referencia)     \
    QV_CP_GET(Municipio)      \
    QV_CP_GET(Estado)         \
    QV_CP_GET(Pais)           \
    QV_CP_GET(CodigoPostal)
#define QV_CP_ADDRESS_SETTERS           \
    QV_CP_SET(Calle, NonEmpty)          \
    QV_CP_SET(NumeroExterior, NonEmpty) \
    QV_CP_SET(NumeroInterior, NonEmpty) \
    QV_CP_SET(Colonia, NonEmpty)        \
    QV_CP_SET(Localidad, NonEmpty)      \
    QV_CP_SET(Referencia, NonEmpty)     \
    QV_CP_SET(Municipio, NonEmpty)      \
    QV_CP_SET(Estado, Always)           \
    QV_CP_SET(Pais, Always)             \
    QV_CP_SET(CodigoPostal, Always)
