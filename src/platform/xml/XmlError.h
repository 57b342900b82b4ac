#pragma once

#include <QString>
#include <stdexcept>

namespace qv::xml {

// Every failure of the XML node layer.  The texts that callers test for
// ("Interface not supported", "List index out of bounds (3)", ...) are kept
// exactly; failures of our own (files, parsing) are in Spanish.
class XmlError : public std::runtime_error {
public:
    explicit XmlError(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// A node taken as a binding class it is not of, or a document whose root does
// not match the binding asked for.  The document engine catches it to try the
// namespace of another version.
class XmlInterfaceError : public XmlError {
public:
    XmlInterfaceError() : XmlError(QStringLiteral("Interface not supported")) {}
};

// A typed value that is empty (null) or not of the type asked for.
class XmlConversionError : public XmlError {
public:
    XmlConversionError(const QString &from, const QString &to)
        : XmlError(QStringLiteral("Could not convert variant of type (%1) into type (%2)").arg(from, to)) {}
};

// An index outside a child list or a collection.
class XmlIndexError : public XmlError {
public:
    explicit XmlIndexError(int index) : XmlError(QStringLiteral("List index out of bounds (%1)").arg(index)) {}
};

// Text that is not well-formed XML, or a file that cannot be read or written.
class XmlParseError : public XmlError {
public:
    using XmlError::XmlError;
};

}  // namespace qv::xml
