#pragma once

#include "data/TfuncWrappers.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv::ui {
class Grid;
class Lista;
}  // namespace qv::ui

namespace qv::data {
class ComisionesVenta;
}  // namespace qv::data

namespace qv::db {
class Answer;
class Connection;
class Query;
class StoredProc;
}  // namespace qv::db

class TfuncBusquedas;
class ModeloRejilla;

namespace qv {

// A stored enciphered text that cannot be read back (not base64, or too short
// to hold its length).  The message never quotes the text.
class StreamReadError : public std::runtime_error {
public:
    explicit StreamReadError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

}  // namespace qv

// The business-function library: the shared business routines of every
// window.  It reads the company, branch and user of the login state
// (dbmAdministrativo) itself; its one public field is the error text.
namespace qv::db {
struct ProcedureInfo;
struct ProcParam;
}  // namespace qv::db

// Many calls of one wrapper packed for a procedure that writes them all in
// one call: each call's values as Tfunc::ValoresLlamada gives them, in the
// order of nombres() (the normalised names, sorted).  The wrapper's
// parameters are looked up once, not once per call.
class LlamadasEmpacadas {
public:
    explicit LlamadasEmpacadas(const stpw::Wrapper &wrapper);
    // One call's values; `vacios` gets the texts of its empty test and checks.
    QVariantList valores(const std::vector<stpw::Arg> &args, QString &vacios) const;
    // The same values at their declared positions among the procedure's
    // parameters (the others null): what the call itself binds.
    QList<QVariant> posicionados(const stpw::Arg *args, std::size_t cuantos, QString &vacios) const;
    const QStringList &nombres() const { return nombres_; }
    // Whether it was made for `info`, the procedure the registry holds now.
    bool hechaPara(const qv::db::ProcedureInfo *info) const { return info_.get() == info; }
    const std::shared_ptr<const qv::db::ProcedureInfo> &procedimiento() const { return info_; }

private:
    // Converts the call's values into `destino`, each wrapper parameter's at
    // its place in `lugares`, and writes the empty test's and the checks' texts.
    void llena(const stpw::Arg *args, std::size_t cuantos, QVariant *destino, const std::vector<qsizetype> &lugares,
               QString &vacios) const;

    const stpw::Wrapper &w_;
    std::shared_ptr<const qv::db::ProcedureInfo> info_;
    std::vector<const qv::db::ProcParam *> declarados_;  // per wrapper parameter
    std::vector<QString> textos_;                        // per wrapper parameter, as the wrapper names it
    std::vector<qsizetype> enNombres_;                   // per wrapper parameter, its place in nombres_
    std::vector<qsizetype> declarado_;                   // per wrapper parameter, its declared position
    std::vector<std::size_t> revisados_;                 // wrapper parameter of each check (npos: not set)
    std::size_t argumentos_ = 0;
    QStringList nombres_;
};

class Tfunc {
public:
    Tfunc();

    // The last error text: written by the stored-procedure wrappers and the
    // period and text checks; lookups neither clear nor write it.
    QString MensajeError;

    // Report grid colours by style ("CLASSIC") and row kind ("TITULOS",
    // "SUBTOTALES1", "TOTAL FINAL"...).
    bool PintaEstiloGrid(qv::ui::Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal,
                         const QString &estilo, const QString &tipoFila);
    bool LimpiaColoresGrid(qv::ui::Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal);
    QColor ColorEstiloFila(const QString &estilo, const QString &tipoFila);

    // Today's date for the checks that compare with it; tests replace it.
    std::function<QDate()> Reloj;

    // Amounts, ciphers, periods and text checks.
#include "data/TfuncUtilerias.h.inc"

    // Lookups: central registries, parties, products, documents, taxes, SAT keys.
#include "data/TfuncBusquedas.h.inc"

    // The main menu and the company set-up lists.
#include "data/TfuncMenu.h.inc"

    // List fillers.
#include "data/TfuncListas.h.inc"

    // --- Stored-procedure wrapper frame ------------------------------------
    // Runs a wrapper: sets every parameter, clears MensajeError, appends one
    // "El parámetro X está vacío. " per null parameter and the messages of
    // the descriptor's checks; with any message the result is -5 and the
    // procedure does not run.  Otherwise it runs and its RETURN_VALUE is
    // mapped to MensajeError as the descriptor says.  `leer` sees the
    // executed procedure (outputs, rows) before it is closed.  Database
    // errors pass to the caller with MensajeError empty.
    int Ejecuta(const stpw::Wrapper &wrapper, std::initializer_list<stpw::Arg> args,
                const std::function<void(qv::db::StoredProc &)> &leer = {});
    // The same with the arguments gathered in a vector (wrappers of many
    // parameters that build their values in steps).
    int Ejecuta(const stpw::Wrapper &wrapper, const std::vector<stpw::Arg> &args,
                const std::function<void(qv::db::StoredProc &)> &leer = {});
    // The values a wrapper's call would hand its procedure (every parameter
    // from its source, converted to its declared kind, in its stored form)
    // by normalised parameter name, without running it: what a procedure
    // that writes many such rows in one call receives per row.  `vacios`
    // gets the texts of the call's empty test and checks.
    QHash<QString, QVariant> ValoresLlamada(const stpw::Wrapper &wrapper, const std::vector<stpw::Arg> &args,
                                            QString &vacios);
    // The same values as a list in the order of their names (shared by every
    // call of the wrapper): what a package of many calls carries per call.
    struct ValoresEnOrden {
        QStringList nombres;
        QVariantList valores;
    };
    ValoresEnOrden ValoresLlamadaEnOrden(const stpw::Wrapper &wrapper, const std::vector<stpw::Arg> &args,
                                         QString &vacios);
    // A Boolean wrapper: true when the procedure ran and returned more than 0.
    bool EjecutaLogico(const stpw::Wrapper &wrapper, std::initializer_list<stpw::Arg> args) {
        return Ejecuta(wrapper, args) > 0;
    }
    // An SQL-text helper (Actualiza..., Elimina..., Inserta..., Marca...): one
    // statement with ":name" parameters, values bound; returns the rows it
    // touched (0: none matched) and leaves MensajeError untouched.
    int EjecutaSql(const QString &sql, std::initializer_list<std::pair<const char *, stpw::Arg>> valores,
                   stpw::Carrier carrier = stpw::Carrier::Business);

    // The connection a carrier stands for (the business connection of
    // dbmAdministrativo, or its linked-company connection).
    qv::db::Connection &Conexion(stpw::Carrier carrier = stpw::Carrier::Business) const;

    // The ledger: posting, journal entries, balances, chart of accounts.
#include "data/TfuncContabilidad.h.inc"

    // Invoices, notes and cancellations.
#include "data/TfuncFacturas.h.inc"

    // Invoice complements, carta porte and freight records.
#include "data/TfuncComplementos.h.inc"

    // The treasury: payments, deposits, bank statements, creditors and debtors.
#include "data/TfuncTesoreria.h.inc"

    // Master records: customers, suppliers, salesmen, products, catalogues.
#include "data/TfuncMaestros.h.inc"

    // The company, its branches, users and settings.
#include "data/TfuncEmpresas.h.inc"

    // Links: mail and connection records, mail sending, payroll import.
#include "data/TfuncEnlaces.h.inc"

    // Documents: receipts, remissions, pre-invoices, petty cash, taxes, assets.
#include "data/TfuncDocumentos.h.inc"

    // Operations across areas: receipt cancellation, orders, batched lines.
#include "data/TfuncOperaciones.h.inc"

private:
    int buscaOAltaSubCtaPersona(bool proveedor, int idPersona, int idCtaMayor);
    // The prepared INSERTs of the shared carta porte catalogues (TfuncMaestrosCatalogos.cpp).
    std::shared_ptr<struct InsercionesCatCP> insercionesCatCP_;
    int insertaCatCP(int tabla, std::initializer_list<QVariant> valores);
    // Gets or creates the statement header of a bank account's month.
    int estadoCuentaDelMes(int idBancoCuenta, int ejercicio, int mes);
    qv::Currency sumaPeriodo(const char *columna, const char *clave, int id, int ejercicioIni, int ejercicioFin,
                             int mesIni, int mesFin);
    qv::Currency saldoAFecha(const char *clave, int id, const QDateTime &fecha);
    int maximoPorAntecesor(const char *columna, int idAntecesor);
    QString mensajesEjercicio(int ejercicio) const;
    QString mensajesMes(int mes) const;
    QDate hoy() const;
};

// The one instance, created at start-up.
extern Tfunc *func;
