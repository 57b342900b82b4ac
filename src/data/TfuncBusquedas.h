#pragma once

#include "platform/db/Query.h"

#include <QHash>
#include <QString>
#include <memory>

class TdbmAdministrativo;

// The login state the lookups filter by; throws when it is not created.
const TdbmAdministrativo &sesionBusqueda();

// The statements behind the lookups of Tfunc: each routine's SQL text is
// prepared the first time the routine runs and kept for every later call (a
// re-pointed connection prepares it again on its next use, as every Query
// does), so a window that asks for the same id in a loop pays one exchange
// with the server per call and no parsing.
//
// The statements belong to the business connection of the login state that
// was current when they were made; a different login-state object (a test's
// next fixture) drops them all.
class TfuncBusquedas {
public:
    TfuncBusquedas() = default;
    TfuncBusquedas(const TfuncBusquedas &) = delete;
    TfuncBusquedas &operator=(const TfuncBusquedas &) = delete;

    // The prepared statement of a routine, keyed by the address of its SQL
    // literal; closed, with the parameters of its previous use still bound.
    qv::db::Query &consulta(const char *sql);

    // A text to be found inside a column with LIKE: '%', '_' and the escape
    // character itself are escaped with '\', so the text is matched as
    // written.  The statement says "LIKE :p ESCAPE '\'".
    static QString textoLiteralLike(const QString &texto);
    // The same between two '%': the column contains the text.
    static QString patronContiene(const QString &texto);

private:
    const void *login_ = nullptr;
    qv::db::Connection *conexion_ = nullptr;
    QHash<const void *, std::shared_ptr<qv::db::Query>> consultas_;
};

// Lookups' texts that a read sent ahead (data/LecturasFactura.h) runs too:
// the currency's symbol (:tipo), a month's closing (:idempresa, :ejercicio,
// :mes), an account by its id (:id) and the first register row of an RFC
// (:rfc); a year's rate of a kind, the latest recorded up to it
// (:ejercicio, :tipo).
extern const char *const sqlSimboloMoneda;
extern const char *const sqlMesCerrado;
extern const char *const sqlCuentaPorID;
extern const char *const sqlBuscaRFC;
extern const char *const sqlPorcentajeAnual;
void bindMesCerrado(qv::db::Query &q, int idEmpresa, int ejercicio, int mes);

// The text itself, or the empty text when it is a null QString (which the
// drivers bind as NULL).
inline QString textoNoNulo(const QString &s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// Closes a lookup statement when the routine leaves, found or not, so no
// read stays open on the connection between calls.
class LecturaBusqueda {
public:
    explicit LecturaBusqueda(qv::db::Query &q) : q_(q) {}
    ~LecturaBusqueda() { q_.close(); }
    LecturaBusqueda(const LecturaBusqueda &) = delete;
    LecturaBusqueda &operator=(const LecturaBusqueda &) = delete;

    qv::db::Query *operator->() { return &q_; }

    // Binds a value.  A text is bound as written; a null QString is bound
    // as the empty text, never as NULL (a NULL would match nothing).
    template <typename T>
    LecturaBusqueda &bind(const char *nombre, const T &valor) {
        q_.bind(QString::fromUtf8(nombre), valor);
        return *this;
    }
    LecturaBusqueda &bind(const char *nombre, const QString &valor) {
        q_.bind(QString::fromUtf8(nombre), textoNoNulo(valor));
        return *this;
    }
    qv::db::Query &operator*() { return q_; }

    // Runs the statement; true when a first row came back whose key column
    // is not NULL.
    bool abre(const char *columnaClave);
    bool abre(const QString &columnaClave) { return abre(columnaClave.toUtf8().constData()); }
    // Runs the statement; true when any row came back.
    bool abreFilas();

    int entero(const char *columna) const;
    // The column's value when it is above 0, else 0.
    int positivo(const char *columna) const;
    QString texto(const char *columna) const;
    qv::Currency importe(const char *columna) const;
    // An exchange-rate column (raw 10^-10 units).
    qv::Rate tasa(const char *columna) const;
    double real(const char *columna) const;
    QDate fecha(const char *columna) const;
    bool nulo(const char *columna) const;

private:
    qv::db::Query &q_;
};
