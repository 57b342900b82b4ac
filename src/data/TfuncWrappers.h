#pragma once

#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace qv::db {
class StoredProc;
}  // namespace qv::db

// Stored-procedure wrappers are described by data: one `stpw::Wrapper` per
// procedure call, run by `Tfunc::Ejecuta`.  A descriptor names the
// procedure's parameters in the order they are set and where each value comes
// from (the next argument, the login state, a fixed value); it never repeats
// their kinds: those come from the procedure's declaration in the procedure
// registry (database/procedures), and StoredProc::setParam converts each value
// to its declared kind.  Naming a parameter the procedure does not declare is
// an error (DbError when run; the wrapper walk of the tests finds it first).
// A wrapper method of Tfunc is then one line that hands its arguments over in
// parameter order:
//
//   const stpw::Wrapper wAltaCuentasIEPS{
//       .procedure = "stpAltaCuentasIEPS;1",
//       .params = {"pIDCuentaContable", "pPorcIEPS", {"pUsuario", stpw::From::NomUsuario}},
//       .codes = {{-66, "No está seleccionada la cuenta contable. "},
//                 {-67, "No se insertó el nuevo registro de la cuenta con ieps. "}},
//       .defaultText = "Hubo errores en el registro de la cuenta, ...",
//   };
//   int Tfunc::AltaCuentasIEPS(int idCuenta, qv::Rate porcIEPS) {
//       return Ejecuta(wAltaCuentasIEPS, {idCuenta, porcIEPS});
//   }
//
// Money goes in as qv::Currency and exchange rates as qv::Rate; a double
// given to a currency parameter is taken as that amount.
namespace stpw {

// Where a parameter's value comes from.
enum class From {
    Argument,    // the next argument of the wrapper method
    IDEmpresa,   // TdbmAdministrativo.IDEmpresa
    IDSucursal,  // TdbmAdministrativo.IDSucursal
    NomUsuario,  // TdbmAdministrativo.NomUsuario
    Fixed,       // the value written in the descriptor
};

// How the result turns into Tfunc.MensajeError.
enum class Report {
    Always,     // the code table's text, else the default text, for every result (success included)
    BelowZero,  // only results below 0 are mapped; 0 and above leave the text empty
    BelowOne,   // only results below 1 are mapped; a success leaves the text empty
    Nothing,    // no table (Boolean wrappers): only empty-parameter messages
    Silent,     // no empty test, the text is left as it was, RETURN_VALUE unread: the result is 1
};

// Which connection a run-time wrapper uses.
enum class Carrier { Business, LinkedCompany };

// A parameter of the call: its declared name and the source of its value.
struct Param {
    Param(const char *n, From f = From::Argument) : name(n), from(f) {}
    Param(const char *n, QVariant fixedValue) : name(n), from(From::Fixed), fixed(std::move(fixedValue)) {}
    const char *name;
    From from;
    QVariant fixed;
};

// A test of an argument besides the empty test: when fails() is true for the
// parameter's value (converted to its declared kind, in its stored form:
// Currency as raw ten-thousandths) the message is appended (and the procedure
// is not run).
struct Check {
    const char *param;
    bool (*fails)(const QVariant &value);
    const char *message;
};
// An id of 0 or less.
bool notPositive(const QVariant &value);

struct Code {
    int code;
    const char *message;
};

struct Wrapper;

// Keeps a list of the descriptors built in the program, so that a test can
// check every one against the procedure registry.  Copies are not listed
// (they name the same parameters as their original).
class Enrolment {
public:
    explicit Enrolment(const Wrapper *owner);
    Enrolment(const Enrolment &) : owner_(nullptr) {}
    Enrolment &operator=(const Enrolment &) { return *this; }
    ~Enrolment();

private:
    const Wrapper *owner_;
};

struct Wrapper {
    const char *procedure;      // as the database names it: "stpAltaContabilidad;1"
    std::vector<Param> params;  // in the order they are set and tested
    std::vector<Code> codes{};
    const char *defaultText = nullptr;  // "Error desconocido. ..."
    Report report = Report::Always;
    std::vector<Check> checks{};
    Carrier carrier = Carrier::Business;
    // A design-time component (of Tstp or TstpAgcia) to run instead of a
    // procedure created for the call; it is closed before and after.
    qv::db::StoredProc &(*component)() = nullptr;
    Enrolment enrolment{this};

    // The twin of a wrapper on the linked company's connection.
    Wrapper onLinkedCompany() const {
        Wrapper w = *this;
        w.carrier = Carrier::LinkedCompany;
        return w;
    }
};

// Every descriptor alive (at namespace scope: every one of the program).
std::vector<const Wrapper *> enrolledWrappers();
// What is wrong with a descriptor, checked against the procedure registry:
// a procedure that is not declared, a parameter it does not declare or that
// is named twice, a check on a parameter the descriptor does not set, a fixed
// value that does not convert to its kind.  Empty when it is sound.
QStringList problems(const Wrapper &wrapper);

// One argument value of a wrapper call.
class Arg {
public:
    Arg(int v) : value(v) {}
    Arg(qint64 v) : value(v) {}
    Arg(double v) : value(v) {}
    Arg(bool v) : value(v) {}
    Arg(qv::Currency v) : value(QVariant::fromValue(v)) {}
    Arg(qv::Rate v) : value(QVariant::fromValue(v)) {}
    Arg(const QString &v) : value(v) {}
    Arg(const char *v) : value(QString::fromUtf8(v)) {}
    Arg(const QDate &v) : value(v) {}
    Arg(const QDateTime &v) : value(v) {}
    QVariant value;
};

}  // namespace stpw
