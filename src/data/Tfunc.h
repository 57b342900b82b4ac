#pragma once

#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv::ui {
class Grid;
}

namespace qv::db {
class Connection;
class StoredProc;
}  // namespace qv::db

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
//   int Tfunc::AltaCuentasIEPS(int idCuenta, double porcIEPS) {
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
    std::vector<Code> codes;
    const char *defaultText = nullptr;  // "Error desconocido. ..."
    Report report = Report::Always;
    std::vector<Check> checks;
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

// The business-function library: the shared business routines of every
// window.  It reads the company, branch and user of the login state
// (dbmAdministrativo) itself; its one public field is the error text.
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

    // --- Amounts, masks, months and rates --------------------------------
    qv::Currency Redondea2Decimales(qv::Currency valor) const;
    qv::Currency Redondea4Decimales(qv::Currency valor) const;
    double Redondea6Decimales(double valor) const;
    qv::Currency Trunca2Decimales(qv::Currency valor) const;
    qv::Currency RedondeaEntero(qv::Currency valor) const;
    QString MascaraDecimales(int decimales) const;
    QString MascaraDecimalesValor(double valor) const;
    QString NombreMes(int mes) const;
    QString NombreMesCorto(int mes) const;
    int NumeroMes(const QString &nombreMes) const;
    int BimestreMes(int mes) const;
    // The rate of a type; Currency(-1) when there is none.
    qv::Currency PorcentajeAnual(const QString &tipo, int ejercicio);
    qv::Currency PorcentajePorFecha(const QString &tipo, const QDateTime &fecha);
    qv::Currency PorcentajePorMes(const QString &tipo, int ejercicio, int mes);
    int PosicionCaracter(const QString &texto, const QString &caracter, int n) const;
    // "2023-05-01T12:30:00" as a date and time; throws qv::TextConversionError.
    QDateTime ConvierteFechaCFDI(const QString &fecha) const;

    // --- Stored-password cipher and the Access connection string --------
    QString EncriptaTexto(const QString &texto) const;
    // Throws qv::StreamReadError when the text is not a stored enciphered text.
    QString DesencriptaTexto(const QString &texto) const;
    QString ArmaCadenaConexionADO(const QString &usuario, const QString &password, const QString &origen) const;

    // --- Period checks ---------------------------------------------------
    bool MesCerrado(int ejercicio, int mes);
    bool ValidaEjercicio(int ejercicio);
    bool ValidaMes(int mes);
    bool ValidaPeriodoAbierto(int ejercicio, int mes);
    bool ValidaCargosAbonos(int numMovimiento, qv::Currency &diferencia, qv::Currency cargoPendiente,
                            qv::Currency abonoPendiente, qv::Currency ajuste);
    bool ExisteBeneficiario(const QString &nombre);

    // --- Text checks and conversions --------------------------------------
    bool ValidaRFC(const QString &tipoPersona, const QString &rfc);
    QString CodificaSaltosLinea(const QString &texto) const;
    QString QuitaSaltosLinea(const QString &texto) const;
    QString LimpiaTextoCFDI(const QString &texto) const;
    QString ReemplazaEntidadesXML(const QString &texto) const;
    QString TextoVersion() const;
    QString QuitaSufijoSociedad(const QString &nombre) const;
    // Splits a full name into name fields: a person's paternal surname
    // (texto1), maternal surname (texto2) and given names (texto3), or a
    // company name cut at blanks about every 50 characters.
    bool SeparaNombre(const QString &nombre, QString &texto1, QString &texto2, QString &texto3,
                      QString &tipoPersona) const;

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
    // A Boolean wrapper: true when the procedure ran and returned more than 0.
    bool EjecutaLogico(const stpw::Wrapper &wrapper, std::initializer_list<stpw::Arg> args) {
        return Ejecuta(wrapper, args) > 0;
    }
    // An SQL-text helper (Actualiza..., Elimina..., Inserta..., Marca...): one
    // statement with ":name" parameters, values bound; returns 1 and leaves
    // MensajeError untouched.
    int EjecutaSql(const QString &sql, std::initializer_list<std::pair<const char *, stpw::Arg>> valores,
                   stpw::Carrier carrier = stpw::Carrier::Business);

    // The connection a carrier stands for (the business connection of
    // dbmAdministrativo, or its linked-company connection).
    qv::db::Connection &Conexion(stpw::Carrier carrier = stpw::Carrier::Business) const;

    // --- Ledger posting (TfuncContabilidad.cpp) -----------------------------
    // Every line of an operation goes under one movement number.  The
    // operation is one unit of work: open it on the business connection
    // before taking the number, so the number is allocated inside the write
    // (two users saving at once never share one) and a failure half-way
    // leaves no line behind:
    //
    //   qv::db::Transaction operacion(func->Conexion());
    //   const int mov = func->SiguienteNumMovimiento();
    //   if (func->AltaContabilidad(..., mov, "Cargo", ...) <= 0) return false;  // rolled back
    //   if (func->AltaContabilidad(..., mov, "Abono", ...) <= 0) return false;
    //   operacion.commit();
    //
    // Outside a unit of work the number is reserved in a short write of its
    // own and stays taken.
    int SiguienteNumMovimiento();
    // The highest movement number of the linked company's ledger (0 when empty).
    int UltimoNumMovimientoLigada();
    // Posts one ledger line ("stpAltaContabilidad;1"): > 0 stored; -400 no
    // account, -401 amount not above 0, -402 no movement type, -403 no
    // movement number, -404 not stored; -5 an empty parameter.
    int AltaContabilidad(int idEmpresa, int numMovimiento, const QString &tipoMovimiento, int idCuentaContable,
                         qv::Currency importe, int idDocumento, const QString &documento, int idDocumentoRef,
                         const QString &documentoRef, const QString &tipoPoliza, int numPoliza,
                         const QDateTime &fecha, int ejercicio, int mes, int idRFC, const QString &descripcion,
                         qv::Currency porcIVA, bool esExenta, const QString &numDocumento,
                         const QString &numDocumentoRef, int idPoliza, int idPolizaDet, int idPolizaDoc,
                         const QString &referencia, qv::Rate tipoCambio, const QString &documentoDet,
                         int idDocumentoDet, const QString &documentoRef2, int idDocumentoRef2);
    // The same on the linked company's connection (loans between companies).
    int AltaContabilidadEmpresaLigada(int idEmpresa, int numMovimiento, const QString &tipoMovimiento,
                                      int idCuentaContable, qv::Currency importe, int idDocumento,
                                      const QString &documento, int idDocumentoRef, const QString &documentoRef,
                                      const QString &tipoPoliza, int numPoliza, const QDateTime &fecha,
                                      int ejercicio, int mes, int idRFC, const QString &descripcion,
                                      qv::Currency porcIVA, bool esExenta, const QString &numDocumento,
                                      const QString &numDocumentoRef, int idPoliza, int idPolizaDet,
                                      int idPolizaDoc, const QString &referencia, qv::Rate tipoCambio,
                                      const QString &documentoDet, int idDocumentoDet,
                                      const QString &documentoRef2, int idDocumentoRef2);
    // The amount to post on an operation's balancing line ("Cargo" or
    // "Abono"): when the lines already posted under the movement plus this
    // one leave a rounding gap under 5.00, the line takes it up; a larger gap
    // leaves the amount as given (the final balance check then refuses).
    qv::Currency ImporteLineaCuadre(int numMovimiento, const QString &tipoMovimiento, qv::Currency importe);
    // Every line of a movement takes the new amount (a bank's opening balance).
    int ActualizaImporteContabilidad(int numMovimiento, qv::Currency importe);
    // Marks the lines dated on or before the day as of the previous
    // accounting scheme, all companies, "Saldo Inicial" lines excepted.
    int MarcaEsquemaAnteriorContabilidad(const QDateTime &fecha);

    // --- Journal entries, month closing, year balances -----------------------
    // (TfuncContabilidadPolizas.cpp)  Each returns the new id or > 0 when
    // stored; the procedure's codes leave their text in MensajeError.
    int AltaPoliza(int numPoliza, int ejercicio, int mes, int idTipoPoliza, const QString &descripcion,
                   qv::Currency subtotal, qv::Currency iva, qv::Currency total, const QDateTime &fecha, int idRFC,
                   const QString &formaPago);
    int AltaPolizaPrestamo(int numPoliza, int ejercicio, int mes, int idTipoPoliza, const QString &descripcion,
                           qv::Currency subtotal, qv::Currency iva, qv::Currency total, const QDateTime &fecha,
                           int idRFC, const QString &formaPago, int idPrestamo);
    int AltaPolizaDetalle(int idPoliza, int idCuentaContable, qv::Currency cargo, qv::Currency abono,
                          int idPolizaDoc, const QString &descripcion, const QDateTime &fecha);
    int AltaChequePoliza(int idCheque, int idCuentaContable, qv::Currency cargo, qv::Currency abono,
                         const QString &descripcion, const QDateTime &fecha);
    // A document captured in an entry: its values in the procedure's order.
    struct PolizaDocumento {
        int idPoliza = 0;
        QString tipoDocumento, referencia, descripcion;
        qv::Currency subtotal, iva, retIVA, retISR, ieps, total, fluctuacion, aplicado;
        QString tipoMovimiento;
        qv::Currency porcIVA, porcRetIVA, porcRetISR, porcIEPS;
        int idCuentaContable = 0, idCuentaIVA = 0, idRFC = 0;
        QString uuid;
        bool filtroFlete = false;
        qv::Currency flete, otros;
        int idCuentaIVAFlete = 0, idCuentaOtrosFlete = 0;
        bool esAnticipo = false, esDeudor = false, esCapturaLib = false;
        int idProveedor = 0, idFactura = 0, idDeudorDiv = 0, idDocumento = 0;
    };
    int AltaPolizaDocumento(const PolizaDocumento &documento);
    int AltaPolizaDocumentoReg(int idPolizaDoc, int idFactura, int idFacturaReg, int idAnticipo, int idAnticipoDet,
                               int idGasto, int idDeudorDivReg, int idPolizaDet);
    // The seventeen IMSS and INFONAVIT amounts in the order of the table.
    int AltaPolizaDetalleImssInfo(int idPoliza, const QString &usuario, const std::array<qv::Currency, 17> &importes);
    int AltaPolizaRegistro(int idPoliza, const QString &tipoRegistro, const QDateTime &fechaRegistro,
                           const QString &formaPago, qv::Currency cantidadPagada, int idCheque, int idFichaDeposito,
                           int idTarjetaCredito, const QString &usuario);
    int EliminarPolizaDoc(int idPoliza, int idPolizaDoc);
    // Deletes an entry with its documents, lines, payments and ledger lines.
    int EliminarPoliza(int idPoliza);
    int AltaCierresMes(int ejercicio, int mes, bool cerrado, const QDateTime &fecha);
    int AltaSaldosEjercicio(const QString &tipoSaldo, int ejercicio, qv::Currency saldo);

    // --- Balances and sums (TfuncContabilidadSaldos.cpp) ---------------------
    // Period sums: years and months are independent ranges, bounds included.
    qv::Currency SumaAbonoCtaMayorPeriodo(int idCtaMayor, int ejercicioIni, int ejercicioFin, int mesIni, int mesFin);
    qv::Currency SumaCargoCtaMayorPeriodo(int idCtaMayor, int ejercicioIni, int ejercicioFin, int mesIni, int mesFin);
    qv::Currency SumaCargoCuentaPeriodo(int idCuenta, int ejercicioIni, int ejercicioFin, int mesIni, int mesFin);
    // The balance (by the account's nature) of the lines dated up to the day, that day included.
    qv::Currency SaldoCuentaAFecha(int idCuenta, const QDateTime &fecha);
    qv::Currency SaldoCtaMayorAFecha(int idCtaMayor, const QDateTime &fecha);
    qv::Currency SaldoCuentaTotal(int idCuenta);
    // 0 when none or not above 0.
    qv::Currency SaldoEjercicio(const QString &tipoSaldo, int ejercicio);
    qv::Currency SaldoActualEstadoCuenta(int idBancoCuenta, int ejercicio, int mes);
    // "IMSS", "Infonavit" or "IMSS e Infonavit"; 0 for any other kind.
    qv::Currency SaldoAPagarPolizaIMSS(int idPoliza, const QString &tipo);
    int MaxNumNivelPorAntecesor(int idAntecesor);
    int MaxPosicionPorAntecesor(int idAntecesor);

    // --- Chart of accounts writes (TfuncContabilidadCuentas.cpp) -------------
    int AltaCuentas(int nivelCuenta, int numNivel, int posicion, const QString &numCuenta, const QString &nomCuenta,
                    const QString &nomCuentaFijo, const QString &naturaleza, const QString &tipoCuenta,
                    int idAntecesor, int idCtaMayor, int idCtaTitulo, bool esCtaMayor, bool esCtaTitulo,
                    int idEmpresa, int idSucursal, bool esExenta, bool esTasaCero);
    // The person data of a subaccount, in the procedure's order.
    struct CuentaDetalle {
        int idCuentaContable = 0, idMoneda = 0;
        QString paterno, materno, nombre, nomCompleto;
        int numero = 0;
        QString tipoPersona;
        int idRFC = 0;
        bool tieneSucursales = false, esMatriz = false;
        QString domicilio, numExterior, numInterior, colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais, telefono1, telefono2, telefono3, email;
        qv::Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago;
        bool esMedico = false;
        QString usuario;
    };
    int AltaCuentasDetalles(const CuentaDetalle &detalle);
    int AltaCuentasIEPS(int idCuentaContable, double porcIEPS);
    int AltaCuentasEntidades(int idCuentaContable, int idEntidad, const QString &nomEntidad);
    // One attribute per call: "nombre", "número", "naturaleza", "tipocuenta",
    // "título", "esexenta" or "sinrfc"; only that attribute's argument counts.
    int ModCuentas(int idCuenta, const QString &cambio, const QString &nomCuenta, int posicion,
                   const QString &naturaleza, const QString &tipoCuenta, int idTitulo, bool esExenta, bool sinRFC);
    // A module filter by number (1 to 17), or by column name with number 0.
    // Reports nothing; returns 1.
    int ModFiltroCuentas(int idCuenta, int numFiltro, const QString &nomFiltro, bool estado);
    int EliminarCuentasContables(int idCuentaContable);
    bool TieneIEPS(int idCuentaContable);
    bool TieneParteExenta(int idCuentaContable);

    // --- Opening balances (TfuncContabilidadSaldosIniciales.cpp) ------------
    // Removes the record of the year and month with its lines and the ledger
    // lines they posted.
    int EliminarSaldoInicial(int ejercicio, int mes);
    int AltaSaldoInicial(int ejercicio, int mes);
    // With regContabilidad the cargo and abono are posted to the ledger
    // ("Saldo Inicial"), all lines of one record under one movement number.
    int AltaSaldoInicialDet(int idSaldoInicial, int idCuentaContable, qv::Currency cargo, qv::Currency abono,
                            qv::Currency cargoBal, qv::Currency abonoBal, const QDateTime &fecha,
                            bool regContabilidad);

    // --- Closing entries (TfuncContabilidadCierres.cpp) ----------------------
    // The annual tax-closing entry of the year, replacing an earlier one, in
    // one unit of work: 1, or -1 with the reason in MensajeError and the
    // earlier closing left in place.
    int GeneraPolizaCierreImpuestos(int ejercicio);

    // --- Chart-of-accounts lookups (TfuncContabilidadCuentasBusquedas.cpp) ---
    // 0 when there is none.  Major accounts and subaccounts by fixed name are
    // those of the current company and branch.
    int IDCuentaPorNomFijo(const QString &nomFijo);
    int IDCuentaLigadaPorNomFijo(const QString &nomFijo);
    int IDCuentaPorNombre(const QString &nombre);
    int IDSubCuentaPorNomFijo(int idCtaMayor, const QString &nomFijo);
    int IDSubCuentaLigadaPorNomFijo(int idCtaMayor, const QString &nomFijo);
    int IDSubCuentaPorNomFijoMayor(const QString &nomFijo, const QString &nomFijoMayor);
    int IDSubCuentaPorNombre(int idCtaMayor, const QString &nombre);
    int IDSubCuentaPorPosicion(int idCtaMayor, int posicion);
    // The only subaccount of a major account; 0 for none or several.
    int IDSubCuentaUnica(int idCtaMayor);
    // A filter column name ("filtrofacturacion"...) narrows; an unknown name gives 0.
    int TotalSubCuentas(int idCtaMayor, const QString &columnaFiltro);
    int IDSubCuentaFiltroPorNombre(int idCtaMayor, const QString &columnaFiltro, const QString &nombre);
    int PosicionCuentaPorID(int idCuenta);
    int DatosCuentaPorID(int idCuenta, QString &numCuenta, QString &nomCuenta);
    int DatosCtaMayorPorID(int idCuenta, QString &numCtaMayor, QString &nomCtaMayor);
    bool CuentaEsExenta(int idCuenta);
    bool CuentaEsTasaCero(int idCuenta);
    int IDRFCCuenta(int idCuenta);
    // The highest entry number of a type (by its class text); 0 when none.
    int UltimoNumPoliza(int ejercicio, int mes, const QString &tipoPoliza);

private:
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
