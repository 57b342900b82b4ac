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
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv::ui {
class Grid;
class Lista;
}  // namespace qv::ui

namespace qv::db {
class Connection;
class Query;
class StoredProc;
}  // namespace qv::db

class TfuncBusquedas;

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

    // --- Central lookups and registries: currencies, fiscal years, regimes,
    // --- states, accountants' keys, trucks, fixed assets, the data version,
    // --- help documents and the window, document and menu registries -------
    int IDMonedaPorTipo(const QString &tipoMoneda);
    void DescMonedaPorID(int idMoneda, QString &descripcion);
    // The fiscal years the installation accepts; each 0 when not set.  Always 1.
    int RangoEjercicios(int &ejercicioMax, int &ejercicioMin);
    int IDRegimenPorTipo(const QString &tipoRegimen);
    int IDEntidadFederativaPorNombre(const QString &nombre);
    // The accountant's keys as stored (salted hashes; empty: nothing is
    // asked).  Compare a typed key with qv::os::PasswordHash::verify, never
    // by equality, and never show them.
    void ClaveModuloContador(int idContador, QString &claveModulo);
    void ClaveModificarContador(int idContador, QString &claveModificar);
    // Has the months of the fiscal year prepared in "mes cierres".  Always 1.
    int PasarMeses(int ejercicio);
    bool CamionTieneOtroChofer(int idCamion, int idChofer);
    int UltimaLiquidacionCamion(int idCamion);
    qv::Currency LecturaFinalLiquidacion(int idCamion, int numLiquidacion);
    int IDClasificacionActivoPorNombre(const QString &nombre);
    int IDTipoActivo(const QString &tipoClasificacion, const QString &tipoActivo);
    qv::Currency LimiteDepreciacionTipoActivo(int idTipoActivo);
    // The data version gate of company entry: true when the newest
    // installed version equals the program's; otherwise MensajeError says why.
    bool ValidaVersion(const QString &version);
    // NumRepEdoCtaCtes and NomArchivoRFC of the login state from the
    // company's configuration row (0 and False when there is none).
    void CargaConfiguracionEmpresa();
    // The full address of the help document linked to a window (and
    // reference); empty when none is linked.
    QString BuscaDocAyuda(const QString &nomForma, const QString &referencia);
    int AltaForma(int numForma, const QString &nomForma, const QString &caption, const QString &descripcion);
    int AltaFormaReferencia(int idForma, const QString &referencia);
    int AltaDocumento(int numDocAyuda, const QString &urlDocAyuda, const QString &nomDocAyuda,
                      const QString &descripcion, const QString &usuario);
    int AltaFormaDocAyuda(int idForma, int idFormaReferencia, int idDocAyuda, const QString &usuario);
    int AltaMenus(const QString &nomMenu, int nivel, int idMenuAntecesor, const QString &forma, bool conMayus);
    // ===== Lookups: parties, products, documents, taxes, SAT catalogues =====
    // One question per routine: inputs first, further results as out
    // arguments (always assigned, found or not), the company and branch
    // taken from the login state where a routine filters by them.  Not found
    // is 0, the empty text, 01/01/1900 or false; no routine shows a message
    // or writes MensajeError (except BuscaOAltaDeposito on a failed
    // creation).  Every value is bound; texts are matched exactly, trimmed
    // or upper-cased only where a routine says so.  Database errors reach
    // the caller.  (TfuncBusquedas*.cpp)

    // --- Customers, suppliers, salesmen and RFC records ---
    // The RFC record ([rfc]) whose trimmed RFC equals the trimmed text.
    int BuscaRFC(const QString &rfc);
    bool BuscaClientePorRFC(const QString &rfc, int &idCliente, int &numCliente, int &idCuenta, int &idRFC,
                            QString &nomCliente);
    bool BuscaProveedorPorRFC(const QString &rfc, const QString &tipoProveedor, int &idProveedor, int &numProveedor,
                              int &idCuenta, int &idRFC, QString &nomProveedor);
    int IDClientePorRFC(const QString &rfc, int &idCuenta);
    // Trimmed and upper-cased on both sides.
    int IDClientePorNombre(const QString &nombre, int &idCuenta);
    int IDClientePorNum(int numCliente, const QString &tipoCliente, int idMoneda, int &idCuenta);
    int IDDestinatarioPorNum(int numCliente);
    int IDRemitentePorNum(int numCliente);
    int IDRFCCliente(int idCliente);
    void NomClienteFactura(int idFactura, QString &nomCliente);
    int IDVendedorCliente(int idCliente);
    int IDVendedorFactura(int idFactura);
    int IDVendedorPorNum(int numVendedor);
    int IDFacturaRegistroAlta(int idFactura);
    int IDProveedorPorRFC(const QString &rfc, int idMoneda, const QString &tipoProveedor, int &idCuenta);
    int IDProveedorPorNum(int numProveedor, int idMoneda, const QString &tipoProveedor, int &idCuenta);
    int IDProveedorPorNombre(const QString &nombre, int idMoneda, const QString &tipoProveedor, int &idCuenta);
    // Kind "Cliente" or "Proveedor" in any case; any other kind leaves rfc
    // as the caller had it.
    void RFCClienteProveedor(const QString &tipo, int id, QString &rfc);
    // -1 when the customer (supplier) does not exist.
    int IDMonedaCliente(int idCliente);
    int IDMonedaProveedor(int idProveedor);
    // "Extranjero" or "Público en general".
    void RFCGenerico(const QString &tipoRFC, QString &rfc);

    // --- Products ---
    void DescProductoPorID(int idProducto, QString &descripcion);
    void NomProductoPorID(int idProducto, QString &nomProducto);
    void ClaveProductoPorID(int idProducto, QString &claveProducto);
    void ClavesSATProductoPorID(int idProducto, QString &claveProdServ, QString &claveUnidad, QString &descripcion);
    int IDCuentaProducto(int idProducto);
    int IDCuentaLigadaProducto(int idProducto);
    int IDProductoPorNombre(const QString &tipoProducto, const QString &tipoFactura, const QString &nomProducto,
                            int idCliente);
    int IDProductoPorClave(const QString &tipoProducto, const QString &tipoFactura, const QString &claveProducto,
                           int idCliente);
    // cantidad: how many products matched (more than 1: ambiguous, result 0).
    int IDProductoPorClaveDesc(const QString &tipoProducto, const QString &tipoFactura, const QString &claveProducto,
                               const QString &texto1, const QString &texto2, const QString &texto3,
                               const QString &descripcion, int &cantidad);
    int IDProductoPorCuenta(const QString &tipoProducto, const QString &tipoFactura, int idCuenta);
    int IDProductoPorNumDesc(const QString &tipoProducto, const QString &tipoFactura, const QString &descripcion,
                             int numProducto);
    int BuscaProductoPorClave(const QString &claveProducto, int &idCuenta, QString &nomCuenta, double &precioBase,
                              int &idProdServ, QString &claveProdServ, QString &descProdServ, int &idUnidad,
                              QString &claveUnidad, QString &nomUnidad);

    // --- Cheques, transfers, card payments, deposits and vouchers ---
    bool BuscaDatosCheque(int idCheque, int &numCheque, int &numTarjeta, QDate &fecha, qv::Currency &total,
                          QString &numChequeComp, QString &tipoCheque, QString &claveCheque, QString &lineaCaptura,
                          bool &tieneGastoDirecto, QString &referencia);
    bool BuscaDatosFicha(int idFicha, int &numFicha, int &numCobro, QString &numFichaComp, qv::Currency &total,
                         QDate &fecha, bool &tieneTraspaso, QString &descTraspaso);
    // Highest number of the kind plus 1 ("Cheque" per account; "Transferencia"
    // and "Tarjeta de Débito" per account and month); 0 for another kind.
    int SiguienteNumCheque(const QString &tipoCheque, int idBancoCuenta, int ejercicio, int mes);
    int SiguienteNumFicha(int idDeposito);
    int PrimerNumChequePeriodo(const QString &tipoCheque, int ejercicio, int mesInicial, int mesFinal,
                               int idBancoCuenta);
    int UltimoNumChequePeriodo(const QString &tipoCheque, int ejercicio, int mesInicial, int mesFinal,
                               int idBancoCuenta);
    void ChequesDePoliza(int idPoliza, QString &texto);
    void DescCheque(int idCheque, QString &descripcion);
    void DescFicha(int idFicha, const QString &formaPago, int numCobro, int idBanco, QString &descripcion);
    void DescFacTrans(int idFactura, QString &descripcion);
    // The deposit of the current company and branch with these keys, created
    // when missing.  Two users asking at once get the same deposit: the
    // insert is guarded by the deposit's unique key and the row read back.
    // 0 or less when it could not be had (MensajeError says why).
    int BuscaOAltaDeposito(int idBancoCuenta, int ejercicio, int mes, int numDeposito);

    // --- Taxes and journal entries ---
    int BuscaUltimoPagoImpuesto(int ejercicio, int mes, const QString &tipoImpuesto, int &idImpuesto,
                                QString &tipoDeclaracion, QDate &fechaOp, QString &numOperacion, QDate &fechaPago,
                                QString &lineaCaptura);
    qv::Currency CargoImpuestoMes(int ejercicio, int mes, const QString &tipoImpuesto);
    qv::Currency GenerarCalculoAplicacionIVA(int ejercicio, int mes, bool esEdoCta, const QString &nomImpuesto);
    // numPoliza 0: any entry of that type and month.
    int IDPoliza(int ejercicio, int mes, int idTipoPoliza, int numPoliza);
    int IDPolizaPrestamo(int ejercicio, int mes, int idTipoPoliza, int numPoliza, int idPrestamo);
    // Without regard to case, as a whole value.
    int IDTipoPolizaPorTipo(const QString &tipoPoliza);
    int IDTipoPolizaPorNombre(const QString &nomTipoPoliza);
    int IDTipoMovimientoPorFijo(const QString &tipoMovimientoFijo);
    int IDTipoImpuestoPorNombre(const QString &tipoImpuesto);

    // --- Accounts, documents, types and prices ---
    QString NomCtaMayorPorID(int idCuenta);
    QString NomCtaMayorFijoPorID(int idCuenta);
    QString NumCuentaPorID(int idCuenta);
    QString NomCuentaPorID(int idCuenta);
    QString NomCuentaFijoPorID(int idCuenta);
    double PorcentajeIEPSCuenta(int idCuenta);
    double PorcentajeIEPSProducto(int idProducto);
    QString NomProveedorFactura(int idFactura);
    QString NomTipoPolizaPorID(int idTipoPoliza);
    QString TipoOperacionPorNombre(const QString &nomTipoOperacion);
    int NumMovimientoPoliza(int idPoliza);
    int NumMovimientoCaja(int idCajaChica);
    int NumPrefacturaPorID(int idPrefactura);
    int NumFacturaPorID(int idFactura);
    int NumFacturaRemision(int idRemision);
    // "12  05/03/2024, Torton: 7"
    QString TextoLiquidacionRemision(int idRemision);
    qv::Currency SubtotalFacturaPorIVA(int idFactura, qv::Currency porcentajeIVA);
    qv::Currency LimiteCreditoPrestamo(int idPrestamo);
    int IDTipoFactura(const QString &tipoFac);
    int IDTipoUsuario(const QString &tipoUsuario);
    QString ClaveChequePorTipo(const QString &tipoCheque);
    QString SufijoPaisPorNombre(const QString &nomPais);
    QString NacionalidadPaisPorNombre(const QString &nomPais);
    double PrecioCuentaAFecha(int idCuenta, const QDate &fecha);
    double PrecioCuentaFijaMes(const QString &nomCuentaFijo, int ejercicio, int mes);

    // --- SAT catalogue keys (the whole catalogue, no company narrowing) ---
    int IDCatMonedaPorTipo(const QString &tipoMoneda);
    int IDCatMonedaPorClave(const QString &cveMoneda);
    int IDCatTipoComprobante(const QString &clave, QString &descripcion);
    int IDCatTipoRelacion(const QString &clave, QString &descripcion);
    int IDCatExportacion(const QString &clave, QString &descripcion);
    int IDCatFormaPagoPorClave(const QString &clave, QString &descripcion);
    int IDCatFormaPagoPorDesc(const QString &descripcion, QString &clave);
    int IDCatMetodoPagoPorClave(const QString &clave, QString &descripcion);
    int IDCatMetodoPagoPorDesc(const QString &descripcion, QString &clave);
    int IDCatClaveUnidad(const QString &clave, QString &nomUnidad);
    int IDCatProdServ(const QString &clave, QString &descripcion);
    int IDCatObjetoImp(const QString &clave, QString &nomObjetoImp);
    int IDCatEstado(const QString &clave, QString &nomEstado);
    int IDCatPais(const QString &clave, QString &descripcion);
    int IDCatColonia(const QString &clave, QString &nomColonia);
    int IDCatLocalidad(const QString &clave, QString &descripcion);
    int IDCatRegimenFiscal(const QString &clave, QString &descripcion);
    void IDCatClaveUnidadPorNombre(const QString &nomUnidad, int &id, QString &claveUnidad);
    void NomUnidadPorSinonimo(const QString &texto, QString &nomUnidad);
    // The first unit whose tags contain the text (matched literally).
    bool BuscaClaveUnidadPorTag(const QString &texto, QString &nomUnidad, QString &claveUnidad, int &id);
    void ProdServPorDescProducto(const QString &descripcion, int &id, QString &claveProdServ);
    bool DatosSATComprobante(const QString &nomComprobante, QString &claveProdServ, QString &claveUnidad,
                             QString &cveFormaPago, QString &cveMetodoPago, QString &cveMoneda);
    bool ClavesSATPrimerDetalle(int idFactura, QString &claveProdServ, QString &claveUnidad, QString &nomUnidad);
    // Series and number of the invoice's first related CFDI; relation type id
    // 0 and a blank key: any relation type.
    QString FolioFacturaRelacionada(int idFactura, int idTipoRelacion, const QString &cveTipoRelacion);

    // --- Currencies and exchange rates ---
    QString SimboloMoneda(const QString &tipoMoneda);
    QString TipoMonedaPorID(int idMoneda);
    qv::Rate TipoCambioDia(int idMoneda, const QDate &fecha);
    qv::Rate TipoCambioMes(int idMoneda, int ejercicio, int mes);

    // --- Existence checks ---
    bool ExisteNombrePersona(const QString &tipoPersona, const QString &tipoProveedor, const QString &nombre,
                             int idMoneda);
    bool ExisteRFCPersona(const QString &tipoPersona, const QString &tipo, const QString &rfc, int idMoneda);
    bool ExisteCuentaPorNombre(const QString &tipoDetalle, const QString &nomCuenta);
    bool ExisteCuentaPorRFC(const QString &tipoDetalle, const QString &rfc);
    bool TieneSaldoAnticipos(const QString &tipoPersona, int id);

    // --- DIOT operation type and single values ---
    // "03", "06" or "85" (the first argument has no effect).
    QString TipoOperacionDIOT(int sinUso, int ejercicioInicial, int ejercicioFinal, int mesInicial, int mesFinal,
                              int idRFC);
    QString TipoPersonaClienteProveedor(const QString &tipo, int id);
    QString TituloOperacionPorNombre(const QString &nomTituloOp);
    QString DescFormaPagoPorClave(const QString &cveFormaPago);
    int IDCuentaBancoPorNomCve(const QString &nomCuentaBancoCve);

    // --- Documents by UUID, voucher and invoice amounts, direct updates ---
    int IDFacturaPorUUID(const QString &tipoFactura, const QString &uuid);
    int IDNotaPorUUID(const QString &tipoFactura, const QString &uuid);
    int IDCajaChicaPorUUID(const QString &uuid);
    int IDGastoPorUUID(const QString &uuid);
    qv::Currency CantidadPagadaFicha(int idFicha);
    bool FichaDescuadrada(int idFicha);
    qv::Currency TotalDeposito(int idDeposito);
    qv::Currency SaldoAPagarFactura(int idFactura);
    // The updates touch rows of the current company only; they return 1.
    int AsignaTotalFicha(int idFicha, qv::Currency total);
    int ActualizaComisionFichaDetalle(int idFicha, int idFichaDetalle, int idComision);
    int ActualizaDescripcionFacturaDetalle(int idFacturaDetalle, const QString &descripcion);
    bool DocumentoTieneCheque(const QString &tipoOperacion, int idDocumento);
    bool NomUsuarioDisponible(const QString &nomUsuario);

private:
    // The prepared statements of the lookups (TfuncBusquedas.h).
    std::shared_ptr<TfuncBusquedas> busquedas_;
    qv::db::Query &consulta(const char *sql);

public:
    // ===== End of lookups =====
    // =====================================================================
    // List fillers (Llena...): each clears a group of parallel lists, adds
    // every list's first entry and then one item per row to every list, in
    // step, from one query; item i of every list belongs to the same row,
    // so a window translates a choice by index.  Filter values are bound;
    // database errors and NULLs refused by a value read reach the caller
    // with the lists in step (first entries and the rows read before).
    // =====================================================================
    using Lst = qv::ui::Lista;

    // --- SAT catalogues: display ("clave - descripción"), key, description
    // and id lists (first entries "", "", "", "0"), then extra lists.
    void LlenaCatRegimenFiscal(const QString &tipoPersona, Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatClavePedimento(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatIncoterm(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatMotivoTraslado(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatTipoOperacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatEstado(const QString &cvePais, Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatPais(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatMotivoCancelacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    // The description list comes before the key list here.
    void LlenaCatCveTransporte(Lst &display, Lst &descripcion, Lst &clave, Lst &id);
    void LlenaCatClaveUnidadPeso(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatProdServCP(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &matPeligroso);
    void LlenaCatConfigAutotransporte(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &placa,
                                      Lst &anioModelo);
    void LlenaCatClaveUnidadCP(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatTipoPermiso(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &numPermiso);
    void LlenaCatSubTipoRem(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &placaRemolque);
    void LlenaCatFormaPago(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &bancarizado);
    void LlenaCatMetodoPago(Lst &display, Lst &clave, Lst &descripcion, Lst &id, bool soloCFDI, bool soloComplPago);
    void LlenaCatUsoCFDIPorClave(Lst &display, Lst &clave, Lst &descripcion, Lst &id, const QString &cveUsoCFDI);
    void LlenaCatUsoCFDI(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatClaveUnidad(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatClaveProdServ(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatMaterialPeligroso(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatTipoEmbalaje(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatTipoMateria(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatFiguraTransporte(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatTipoRelacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatPeriodicidad(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatMeses(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatMesesPeriodicidad(const QString &cvePeriodicidad, Lst &display, Lst &clave, Lst &descripcion,
                                   Lst &id);
    void LlenaCatObjetoImp(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatExportacion(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatMoneda(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &tipoMoneda);
    void LlenaCatFraccionArancelaria(Lst &display, Lst &clave, Lst &descripcion, Lst &id, Lst &cveUnidadAduana);
    void LlenaCatUnidadAduana(Lst &display, Lst &clave, Lst &descripcion, Lst &id);
    // Carta porte places: the display item is the name alone; the filter
    // applies even when blank.
    void LlenaCatColonias(const QString &codigoPostal, Lst &nombre, Lst &clave, Lst &numero, Lst &id);
    void LlenaCatLocalidades(const QString &cveEstado, Lst &nombre, Lst &clave, Lst &descripcion, Lst &id);
    void LlenaCatMunicipios(const QString &cveEstado, Lst &nombre, Lst &clave, Lst &descripcion, Lst &id);

    // --- Accounts and subaccounts.  A filter column is one of the chart's
    // module flags (filtrocajachica, filtrofacturacion, ...); any other name
    // is refused with qv::db::DbError.  The grid members fill the drop-down
    // items of a grid cell's editor (" " first) and choose nothing.
    bool LlenaCuentasMayor(Lst &nombres, Lst &ids, const QString &columnaFiltro);
    bool LlenaSubCuentas(int idCtaMayor, Lst &nombres, Lst &ids, const QString &columnaFiltro);
    bool LlenaSubCuentasFiltro(int idCtaMayor, Lst &nombres, Lst &ids, Lst &numeros, Lst &nomFijos, Lst &exentas,
                               Lst &sinRFC, const QString &columnaFiltro);
    bool LlenaSubCuentasTasaCero(int idCtaMayor, Lst &nombres, Lst &ids, Lst &numeros, Lst &nomFijos, Lst &exentas,
                                 Lst &sinRFC, Lst &tasaCero, const QString &columnaFiltro);
    bool LlenaSubCuentasSucursal(int idCtaMayor, Lst &nombres);
    bool LlenaSubCuentasSinFluctuacion(int idCtaMayor, Lst &nombres);
    bool LlenaNomCuentaFijo(int idCtaMayor, Lst &nomFijos);
    bool LlenaGridNomCuentaFijo(int idCtaMayor, Lst &listaGrid, const QString &columnaFiltro);
    bool LlenaGridSubCuentas(int idCtaMayor, Lst &listaGrid, const QString &columnaFiltro);

    // --- Payments and deposit vouchers not yet in a bank statement.  The
    // bank account is its ledger account id; the excluded ids are a text of
    // integers joined with ", " (blank: none), bound one by one; another text
    // is refused with qv::db::DbError.  Each call first makes sure the
    // month's statement header exists (the statement window relies on it).
    void LlenaChequesLineaCaptura(Lst &display, Lst &ids, int ejercicio, int mes, int idBancoCuenta, int sinUso,
                                  const QString &tipoMovimiento, const QString &idsExcluidos);
    void LlenaChequesSinConciliar(Lst &display, Lst &ids, int ejercicio, int mes, int idBancoCuenta, int sinUso,
                                  const QString &tipoCheque, const QString &sinUsoTexto, const QString &idsExcluidos);
    void LlenaFichasSinConciliar(Lst &display, Lst &ids, int ejercicio, int mes, int idBancoCuenta,
                                 const QString &tipoCobranza, const QString &idsExcluidos);
    void LlenaFichasPorFormaPago(Lst &display, Lst &idsFicha, Lst &idsBanco, int ejercicio, int mes,
                                 int idBancoCuenta, const QString &formaPago, const QString &tipoMovimiento);
    // Payment lookups of the statement, agency-payment and tax-payment
    // windows, by kind ("Cheque", "Tarjeta de Débito", "Transferencia"; any
    // other kind matches on the account and kind alone) within the current
    // company: the payment's id, 0 when none, -1 when more than one matches.
    // By number: a cheque by its number, a card payment by card and number,
    // a transfer by number, month and year.
    int IDChequePorNumero(int idBancoCuenta, int numCheque, int numTarjeta, int ejercicio, int mes,
                          const QString &tipoCheque);
    // By number and amount within the year and month: a cheque by number and
    // amount, a card payment by card, number and amount, a transfer by number
    // alone (its amount is not compared).
    int IDChequePorImporte(int ejercicio, int mes, int idBancoCuenta, int numCheque, int numTarjeta,
                           const QString &tipoCheque, const QString &sinUso, qv::Currency importe);
    // The first cheque number of the bank account; 1 when there is no such
    // account.
    int InicioChequesBancoCuenta(int idBancoCuenta);

    // --- Products, customers, vehicles, banks and concepts.
    void LlenaProductos(const QString &tipoFactura, const QString &tipoProducto, int idClienteProveedor,
                        Lst &descripcion, Lst &id, Lst &clave, Lst &unidadMedida, Lst &precioBase, Lst &ieps,
                        Lst &precioIeps, Lst &idCuenta, Lst &claveProdServ, Lst &claveUnidad);
    void LlenaUnidadesMedida(Lst &unidades);
    void LlenaBancosSAT(Lst &id, Lst &clave, Lst &nombreCorto, Lst &razonSocial);
    bool LlenaClientesPorTipo(const QString &tipoCliente, Lst &id, Lst &numero, Lst &nombre, Lst &rfc,
                              Lst &idCuenta);
    void LlenaClavesEmpresas(Lst &claves);
    void LlenaCatSociedadMercantil(Lst &clave, Lst &nombre, Lst &id);
    void LlenaCamionesCP(Lst &numero, Lst &id, Lst &idTipoPermiso, Lst &idConfigAuto, Lst &numPermiso, Lst &placa,
                         Lst &anio, Lst &aseguradora, Lst &poliza);
    void LlenaRemolquesCP(Lst &numero, Lst &id, Lst &idSubTipoRem, Lst &placa);
    void LlenaUbicacionesCliente(int idCliente, const QString &tipoUbicacion, Lst &numero, Lst &id, Lst &calle,
                                 Lst &numExterior, Lst &numInterior, Lst &codigoPostal, Lst &cveColonia,
                                 Lst &cveEstado, Lst &cveLocalidad, Lst &referencia, Lst &cveMunicipio,
                                 Lst &cvePais);
    void LlenaMetodosPago(Lst &display, Lst &clave, Lst &nombre);
    void LlenaCondicionesPago(Lst &condiciones);
    void LlenaConceptosFinActivo(Lst &concepto, Lst &tipoMovimiento);
    void LlenaConceptosPrestamo(Lst &concepto, Lst &tipoMovimiento);
    void LlenaCuentasBancarias(Lst &cuentas, bool soloFiltroBancos);
    void LlenaCuentasBancariasMoneda(Lst &display, Lst &idCuenta, Lst &idMoneda, Lst &simbolo, Lst &nomBanco,
                                     Lst &cuentaBancaria, bool soloFiltroBancos);

    // --- Bank accounts, payment kinds and treasury catalogues.
    void LlenaCuentasBancariasComplPago(Lst &display, Lst &idCuenta, Lst &idMoneda, Lst &simbolo, Lst &nomBanco,
                                        Lst &cuentaBancaria, Lst &rfc, Lst &idBancoSAT, Lst &clabe,
                                        bool soloFiltroBancos);
    void LlenaCuentasBancoCliente(int idCliente, Lst &display, Lst &id, Lst &cuenta, Lst &rfc, Lst &bancoOrdenante,
                                  Lst &bancoExtranjero, Lst &clabe, Lst &idBancoSAT);
    void LlenaTiposCuentaBanco(Lst &nombre, Lst &id);
    void LlenaMonedas(Lst &monedas);
    void LlenaTarjetas(Lst &tarjetas, int idBancoCuenta);
    void LlenaTiposCheque(Lst &tipos, bool agregaTodos);
    void LlenaCobranzas(Lst &cobranzas, bool otrosIngresos);
    void LlenaCobros(Lst &cobros);
    void LlenaTiposMovimiento(Lst &tipos);
    void LlenaTitulosOperacion(Lst &titulos);
    void LlenaTiposOperacion(Lst &tipos, const QString &tituloOperacion);
    void LlenaTiposGastoND(Lst &id, Lst &nombre);

    // --- Freight catalogues.
    void LlenaCamiones(Lst &camiones, const QString &estadoRegistro);
    void LlenaPermisionarios(Lst &permisionarios, const QString &estadoRegistro);
    void LlenaCiudades(Lst &id, Lst &clave, Lst &nombre);
    void LlenaFracciones(Lst &fracciones);
    void LlenaManiobras(Lst &maniobras);
    void LlenaTiposCobro(Lst &tipos);
    void LlenaTiposCobroID(Lst &nombre, Lst &id);
    void LlenaRecoleccionEntrega(const QString &tipoRecoleccion, Lst &numeros);
    void LlenaRecoleccionEntregaID(const QString &tipoRecoleccion, Lst &nombre, Lst &id);
    void LlenaInformesCarga(Lst &informes);
    // The highest number used so far in a freight catalogue (the catalogue
    // windows propose it plus 1); 0 when there is none.  Cities, trucks,
    // pick-up/delivery types and permit holders count within the current
    // company and branch; fractions and load reports across the firm.
    int UltimoNumCiudad();
    int UltimoNumCamion(const QString &tipoCamion);
    int UltimoNumRecoleccion(const QString &tipoRecoleccion);
    int UltimoNumFraccion();
    int UltimoNumInformeCarga();
    int UltimoNumPermisionario();
    // A freight catalogue's id by its number, key or name (0 when none), or
    // its name by id (empty when none).  City keys are looked up within the
    // current company; the other catalogues as the views give them.
    int IDCiudadPorClave(const QString &claveCiudad);
    void NomCiudadPorID(int idCiudad, QString &nomCiudad);
    int IDCamionPorNum(int numCamion);
    int IDChoferPorNum(int numChofer);
    int IDChoferPorNombre(const QString &nomChofer);
    int IDRecoleccionPorNum(const QString &tipoRecoleccion, int numRecoleccion);
    int IDRecoleccionPorNombre(const QString &tipoRecoleccion, const QString &recoleccion);
    int IDFraccionPorNum(int numFraccion);
    int IDManiobraPorNum(int numManiobra);
    int IDManiobraPorNombre(const QString &nomManiobra);
    void NomManiobraPorID(int idManiobra, QString &nomManiobra);
    int IDTipoCobroPorNum(int numTipoCobro);
    int IDPermisionarioPorClave(const QString &cvePermisionario);
    int IDPermisionarioPorNombre(const QString &nomPermisionario);

    // --- Customers, suppliers and debtors.  A type of "" or "TODOS" (any
    // case, blanks around) lists every type; a currency id of 0 every currency.
    void LlenaProveedores(Lst &display, Lst &numero, Lst &rfc, Lst &id, Lst &idCuenta, Lst &moneda,
                          Lst &tipoProveedor, Lst &idCuentaAnticipo, Lst &idCuentaFluctuacion,
                          Lst &idCuentaDlls, Lst &regimen, const QString &filtroTipo, int idMoneda);
    void LlenaClientes(const QString &filtroTipo, Lst &display, Lst &numero, Lst &rfc, Lst &id, Lst &idCuenta,
                       Lst &moneda, Lst &idCuentaAnticipo, Lst &idCuentaFluctuacion, Lst &idCuentaDlls);
    void LlenaProveedoresMoneda(Lst &display, Lst &id, Lst &idCuenta, const QString &filtroTipo, int idMoneda);
    void LlenaProveedoresPorTipo(Lst &display, Lst &numero, Lst &rfc, Lst &id, Lst &idCuenta, Lst &moneda,
                                 const QString &tipoProveedor);
    void LlenaDepositosGarantia(Lst &nombre, Lst &idCuenta, Lst &idAnticipo, Lst &idProveedor, Lst &saldo);
    void LlenaDeudoresDiversos(Lst &nombre, Lst &idDeudor, Lst &idCuenta);

    // --- People, places and periods.  The two period fillers fill list
    // boxes without a first entry and choose nothing.
    void LlenaBeneficiarios(Lst &beneficiarios, const QString &estadoRegistro);
    void LlenaVendedores(Lst &vendedores, const QString &estadoRegistro);
    void LlenaChoferes(Lst &id, Lst &numero, Lst &nombre, const QString &estadoRegistro);
    void LlenaEntidadesFederativas(Lst &entidades);
    void LlenaPaises(Lst &paises);
    void LlenaMeses(Lst &meses);
    void LlenaNominasPorPagar(const QString &tipoNomina, Lst &periodos, Lst &ids);
    void LlenaPeriodosPolizasPorPagar(const QString &tipoPoliza, Lst &periodos);
    // ===================================================================== (end of list fillers)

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

    // ===== Tesoreria: cheques, transfers, cards, deposits and vouchers, bank
    // ===== statements, reconciliation, creditors, debtors and advances =====
    // (TfuncTesoreria*.cpp)  Each procedure runs in one transaction: a result
    // of 0 or less leaves nothing written.  A number (cheque, voucher,
    // deposit, document, advance) of 0 takes the next one inside the write.

    // --- Payments: cheques, transfers, card payments (TfuncTesoreriaCheques.cpp)
    // A payment header, every value an argument.
    struct Cheque {
        int idEmpresa = 0, idSucursal = 0, idBancoCuenta = 0;
        QString tipoCheque;  // "Cheque", "Transferencia" or "Tarjeta de Débito"
        int idTarjeta = 0, numCheque = 0;
        QDateTime fecha;
        qv::Currency totalCheque;
        QString beneficiario, descripcion, estadoRegistro = QStringLiteral("Activo"), usuario;
        int idDeposito = 0;
        QDateTime fechaPos = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        bool posFechado = false, liberado = false;
        QString lineaCaptura;
        int idBancoSATDest = 0;
        QString numCtaDest, rfc;
        qv::Rate tipoCambio = qv::Rate(1);
    };
    // A payment line: at most one paid document with the register row this
    // payment created for it; every other id 0.
    struct ChequeDetalle {
        int idCheque = 0, idFactura = 0, idFacturaReg = 0, idGasto = 0, idGastoReg = 0, idCajaChica = 0,
            idCajaChicaReg = 0, idPrestamo = 0, idPrestamoReg = 0, idImpuesto = 0, idImpuestoReg = 0, idNomina = 0,
            idNominaReg = 0, idPoliza = 0, idPolizaReg = 0, idAcreedorDiv = 0, idAcreedorDivReg = 0,
            idDeudorDiv = 0, idAnticipo = 0, idComision = 0, idComisionReg = 0, idCuentaContable = 0;
        qv::Currency cantidadPagada;
        int idTipoOperacion = 0, idFicha = 0;
        QString referencia;
    };
    int AltaCheques(const Cheque &cheque);
    int AltaChequesEmpresaLigada(const Cheque &cheque);
    int AltaChequesDetalles(const ChequeDetalle &detalle);
    int AltaChequesDetallesEmpresaLigada(const ChequeDetalle &detalle);
    bool AltaChequeConcepto(int idCheque);
    // Cancels as of today.
    int CancelarCheques(int idCheque);
    // Deletes a payment; every document it paid goes back to the register
    // row it had before.
    int EliminarCheque(int idCheque);
    int EliminarChequeEmpresaLigada(int idCheque);
    // tipoCheque "Cliente" (idCheque is then the voucher) or "Proveedor".
    int DevolucionCheque(int idCheque, int numCheque, int idBanco, const QString &tipoCheque, const QDateTime &fecha);
    // Sets the total only when the lines add up to it.
    bool ActualizaTotalCheque(int idCheque, qv::Currency importe);
    int ActualizaNumLogCheque(int idCheque, int paso);
    int AltaBeneficiarios(int idEmpresa, int idSucursal, const QString &nombre, const QDateTime &fechaRegistro);
    int AltaTarjetas(int idBancoCuenta, const QString &tipoTarjeta, int numTarjeta, bool activa,
                     const QString &usuario);

    // --- Deposits and vouchers (TfuncTesoreriaDepositos.cpp) ------------------
    // A voucher line: at most one collected document with its register row.
    struct FichaDetalle {
        int idFicha = 0, idFactura = 0, idFacturaRegistro = 0, idRemision = 0, idRemisionRegistro = 0, idRecibo = 0,
            idReciboRegistro = 0, idAnticipo = 0, idPrestamo = 0, idDeudorDiv = 0, idDeudorDivRegistro = 0,
            idAcreedorDiv = 0, idComision = 0, idCuentaContable = 0;
        qv::Currency cantidadPagada;
        QString formaPago;
        int numCobro = 0, idCobranza = 0, idBanco = 0, idCheque = 0, idTarjetaCredito = 0;
        QString descripcion;
        int idBancoSATOrig = 0;
        QString numCtaOrig, rfc;
        qv::Currency comisionGrav, comisionExe, ivaComision;
        bool restar = false;
        int idNota = 0, idNotaRegistro = 0;
    };
    // The deposit id (an existing one with the same six values is returned);
    // no message of its own.
    int AltaDepositos(int numDeposito, int idEmpresa, int idSucursal, int idBancoCuenta, int ejercicio, int mes);
    int AltaDepositosEmpresaLigada(int numDeposito, int idEmpresa, int idSucursal, int idBancoCuenta, int ejercicio,
                                   int mes);
    int AltaDepositosDetalles(int idDeposito, int idFicha);
    int AltaFichas(int idDeposito, int idEmpresa, int idSucursal, int numFicha, const QDateTime &fecha,
                   qv::Currency totalFicha, qv::Rate tipoCambio, const QString &usuario, qv::Currency comisionGrav,
                   qv::Currency comisionExe, qv::Currency iva);
    int AltaFichasEmpresaLigada(int idDeposito, int idEmpresa, int idSucursal, int numFicha, const QDateTime &fecha,
                                qv::Currency totalFicha, qv::Rate tipoCambio, const QString &usuario,
                                qv::Currency comisionGrav, qv::Currency comisionExe, qv::Currency iva);
    int AltaFichasDetalles(const FichaDetalle &detalle);
    int AltaFichasDetallesEmpresaLigada(const FichaDetalle &detalle);
    // Deletes a voucher (or one line); every document it collected goes back
    // to the register row it had before, refused when a later voucher or
    // movement has paid the same document since.
    int EliminarFicha(int idFicha);
    int EliminarFichaEmpresaLigada(int idFicha);
    int EliminarFichaDetalle(int idFicha, int idFichaDetalle);
    // One of the two ids, the other 0.
    int ModAjusteFichaCH(int idFicha, int idCheque);
    bool ActualizaTotalFicha(int idFicha, qv::Currency importe);
    int ActualizaNumLogFicha(int idFicha, int paso);
    int EliminaFichasCambios(int idDeposito);

    // --- Bank statements, reconciliation, bank accounts (TfuncTesoreriaBancos.cpp)
    struct EstadoCuentaDetalle {
        int idEstadoCuenta = 0;
        QDateTime fecha;
        int idTipoMovimiento = 0;
        QString numero, referencia;
        qv::Currency cargo, abono, saldoActual;
        int idCheque = 0, idFicha = 0, idCliente = 0, idProveedor = 0, idPrestamo = 0, idAcreedorDiverso = 0,
            idImpuesto = 0, idBancoCuenta = 0, idChequeRegistro = 0, idBanco = 0;
    };
    // The month's statement of the account, the stored one when there is one.
    int AltaEstadoCuenta(int idBancoCuenta, int ejercicio, int mes, qv::Currency saldoAnterior,
                         qv::Currency saldoActual);
    int AltaEstadoCuentaDetalles(const EstadoCuentaDetalle &detalle);
    int AgregaComplPagoaEdoCta(int idEstadoCuenta);
    int EliminarEstadoCtaDetalle(int idEstadoCuenta, int idEstadoCuentaDetalle);
    void ActualizaSaldoAnteriorEdoCta(int idEstadoCuenta, qv::Currency importe);
    void ActualizaSaldoActualEdoCta(int idEstadoCuenta, qv::Currency importe);
    void ActualizaFichaEdoCtaDetalle(int idEstadoCuenta, int idDetalle, int idFicha);
    void ActualizaChequeEdoCtaDetalle(int idEstadoCuenta, int idDetalle, int idCheque);
    void ActualizaImpuestoEdoCtaDetalle(int idEstadoCuenta, int idDetalle, int idImpuesto);
    int AltaDepuraConcilia(const QDateTime &fecha, int idCheque, int idFicha, int idEdoCta, qv::Currency cantConta,
                           qv::Currency cantEdoCta, qv::Currency dif, int idCuentaDepuracion, int idCuentaBanco,
                           int idChequeDetalle, int idFichaDetalle);
    int EliminarDepuraConcilia(int idDepuraConcilia);
    // True only when the procedure answers exactly 1.
    bool ActualizarConciliaCHFicha(int idCheque, int idFicha);
    // cambio: "idrfc", "idbanco", "idmoneda", "numbanco" or "cuentabancaria".
    int ModBancos(int idBancoCuenta, int numBanco, const QString &cuentaBancaria, int idMoneda, int idBanco,
                  int idRFC, const QString &cambio);
    int ActualizaSaldoBancoCuenta(int idCuentaContable, int inicioCheques, qv::Currency saldo);

    // --- Sundry creditors and debtors, advances, write-offs (TfuncTesoreriaAcreedores.cpp)
    int AltaAcreedoresDiversos(int idEmpresa, int idSucursal, int idCuentaContable, int idRFC, int numDocumento,
                               int ejercicio, int mes, const QDateTime &fecha, qv::Currency totalPagar,
                               const QString &usuario, int idFicha, int idDocumento, const QString &documento,
                               int idMoneda, qv::Rate tipoCambio, qv::Currency fluctuacion, int idCuentaFluctuacion);
    int AltaAcreedoresDiversosEmpresaLigada(int idEmpresa, int idSucursal, int idCuentaContable, int idRFC,
                                            int numDocumento, int ejercicio, int mes, const QDateTime &fecha,
                                            qv::Currency totalPagar, const QString &usuario, int idFicha,
                                            int idDocumento, const QString &documento, int idMoneda,
                                            qv::Rate tipoCambio, qv::Currency fluctuacion);
    int AltaAcreedoresDiversosRegistro(int idAcreedorDiverso, const QDateTime &fechaRegistro,
                                       const QString &tipoRegistro, const QString &formaPago,
                                       qv::Currency cantidadPagada, int idCheque, int idFichaDeposito,
                                       int idTarjetaCredito, const QString &usuario);
    int AltaAcreedoresDiversosRegistroEmpresaLigada(int idAcreedorDiverso, const QDateTime &fechaRegistro,
                                                    const QString &tipoRegistro, const QString &formaPago,
                                                    qv::Currency cantidadPagada, int idCheque, int idFichaDeposito,
                                                    int idTarjetaCredito, const QString &usuario);
    // The last three: source document id, source document code, debtor type.
    int AltaDeudoresDiversos(int idEmpresa, int idSucursal, int idCuentaContable, int idRFC, const QString &serieDoc,
                             int numDocumento, int ejercicio, int mes, const QDateTime &fecha,
                             qv::Currency totalPagar, int idCheque, int idDocumento, const QString &documento,
                             const QString &tipoDeudor);
    int AltaDeudoresDiversosRegistro(int idDeudorDiverso, const QDateTime &fechaRegistro,
                                     const QString &tipoRegistro, const QString &formaPago,
                                     qv::Currency cantidadPagada, int idCheque, int idFichaDeposito,
                                     int idTarjetaCredito, int idDocumento);
    int AltaAnticipo(const QString &tipoAnticipo, int idCliente, int idProveedor, int numAnticipo,
                     const QDateTime &fechaAnticipo, qv::Currency totalAnticipo, qv::Rate tipoCambio,
                     qv::Currency fluctuacion, int idMoneda, int idCheque, int idFicha, const QString &tipoDocumento,
                     int idCuentaContable);
    int AltaAnticipoDetalle(int idAnticipo, int idFactura, int idFacturaReg, int idRemision, int idRemisionReg,
                            int idRecibo, int idReciboReg, const QString &tipoDocumento, int idDocumento,
                            qv::Currency cantidadPagada, const QString &usuario);
    // The document the application paid goes back to its register row before.
    int EliminarAnticipoDetalle(int idAnticipoDetalle);
    int EliminarAcreedoresDiv(int idAcreedorDiv);
    int EliminarDeudoresDiv(int idDeudorDiv);
    int AltaDepuraSaldos(int idFactura, int idMoneda, qv::Rate tipoCambio, const QDateTime &fecha,
                         qv::Currency cantidadPagada, int idCuentaDepuracion);
    int EliminarDepuraSaldos(int idDepuracionSaldos);
    // ===== End of Tesoreria =====

    // ===== Documentos: receipts, remissions, quotations, pre-invoices, petty
    // ===== cash and expenses, taxes and declarations, payroll, assets =====
    // (TfuncDocumentos*.cpp)  Each procedure runs in one transaction: a result
    // of 0 or less leaves nothing written.  A document number of 0 takes the
    // next one inside the write.

    // --- Receipts (TfuncDocumentosRecibos.cpp) ---------------------------------
    // A receipt header, in the order the procedure takes it.
    struct Recibo {
        int idEmpresa = 0, idSucursal = 0, idCliente = 0, idProveedor = 0, idVendedor = 0;
        QString tipoPago, tipoRecibo, prefijo;  // tipoRecibo: "Cliente" or "Proveedor"
        int numRecibo = 0;
        QDateTime fechaRecibo;
        qv::Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago;
        qv::Currency subtotal, porcIVA, iva;
        bool tieneRetenciones = false;
        qv::Currency porcRetIVA, porcRetISR, retIVA, retISR;
        qv::Currency importe, importeDescto, totalPagar;
        QString totalPagarLetra, formaPago;
        QString estadoRegistro = QStringLiteral("Pendiente de pago");
        qv::Currency cantidadPagada;
        QString usuario;
        int idCuentaContable = 0;
        QString tipoCliente;
    };
    // The new receipt id (with its opening register row).
    int AltaRecibos(const Recibo &r);
    struct ReciboDetalle {
        int idRecibo = 0, idProducto = 0;
        QString descripcion;
        qv::Currency precioUnitario, cantidad, importe, importeDescto, subtotal, porcentajeIVA, iva, subtotalAntRet;
        bool tieneRetenciones = false;
        qv::Currency porcentajeRetIVA, porcentajeRetISR, retIVA, retISR, totalPagar;
        QString tipoMovimiento = QStringLiteral("Salida");
        QDateTime fechaRegistro;
        QString usuario;
    };
    int AltaReciboDetalle(const ReciboDetalle &d);
    // One movement of a receipt's balance; the receipt takes the new balance,
    // state and row.  Refused when the previous balance is not the receipt's.
    struct ReciboRegistro {
        int idRecibo = 0;
        QDateTime fechaRegistro;
        QString estadoRegistro, tipoRegistro = QStringLiteral("Abono"), formaPago;
        qv::Currency cantidadPagada, saldoaPagar, saldoAnterior, saldoNuevo;
        int idCheque = 0, idFichaDeposito = 0, idNota = 0, idAnticipo = 0;
        QString usuario;
    };
    int AltaReciboRegistro(const ReciboRegistro &r);
    // The abono of a receipt collected on a voucher to the customer's
    // sundry-debtor subaccount (created when missing), under the voucher's
    // movement number.
    int AltaRecibosConta(int idRecibo, int idFicha, int numMovimiento, qv::Currency cantidadPagada);
    int EliminarRecibo(int idRecibo);

    // --- Remissions and quotations (TfuncDocumentosRemisiones.cpp) -----------
    // A remission or quotation header; the fields the other does not carry
    // are ignored by it (a quotation's series is `prefijo`).
    struct DocumentoVenta {
        int idEmpresa = 0, idSucursal = 0, idCliente = 0, idProveedor = 0, idVendedor = 0;
        QString tipoPago, tipo = QStringLiteral("Cliente"), prefijo;
        int numero = 0, idMoneda = 0;
        QDateTime fecha;
        qv::Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago, porcIVA;
        bool tieneRetenciones = false;
        qv::Currency porcRetIVA, porcRetISR, importe, importeDescto, subtotal, iva, subtotalAntRet, retIVA, retISR,
            ieps, totalPagar;
        qv::Rate tipoCambio = qv::Rate(1);
        qv::Currency fluctuacion;
        QString clasificacion, totalPagarLetra, formaPago;
        QString estadoRegistro = QStringLiteral("Pendiente de pago");
        int idRFC = 0, idCotizacionRegistro = 0;
        bool eliminado = false;
        QString condPago, metodoPago, numCtaPago, lugarExp, observaciones, ordenCompra, numRequisicion,
            numProveedorCompra;
        int pedido = 0;
        QString motivoDescto, numPredial, ubicacion;
    };
    int AltaRemision(const DocumentoVenta &d);
    int AltaCotizaciones(const DocumentoVenta &d);
    // A line of either document (`idDocumento`: the remission or quotation).
    struct LineaVenta {
        int idDocumento = 0, idProducto = 0;
        QString claveProducto, descripcion;
        double precioUnitario = 0;
        qv::Currency cantidad, importe, importeDescto, subtotal, porcentajeIVA, iva, subtotalAntRet;
        bool tieneRetenciones = false;
        qv::Currency porcentajeRetIVA, porcentajeRetISR, retIVA, retISR, totalPagar;
        QString tipoMovimiento = QStringLiteral("Salida");
        int idCuentaContable = 0;
        QDateTime fechaRegistro;
        QString uniMedProducto;
        qv::Currency porcentajeIEPS, ieps;
        int idActivo = 0, idFacturaOriginal = 0, numProducto = 0, idCuentaIVA = 0, idCuentaRetIVA = 0,
            idCuentaRetISR = 0, idProveedorExt = 0;
    };
    int AltaRemisionDetalle(const LineaVenta &l);
    int AltaCotizacionDetalle(const LineaVenta &l);
    // One movement of a remission's balance (`idRecibo` is the remission).
    int AltaRemisionRegistro(const ReciboRegistro &r);
    int EliminarRemision(int idRemision);
    int EliminarCotizacion(int idCotizacion);

    // --- Pre-invoices and proformas (TfuncDocumentosPrefacturas.cpp) ----------
    // A pre-invoice header; rewritten as a whole by ModPrefactura (which keeps
    // its type and reference).  Refused once approved or once an invoice made
    // from it is stamped.
    struct Prefactura {
        QString tipoPrefactura = QStringLiteral("Prefactura");  // or "Proforma"
        int idCliente = 0, idVendedor = 0;
        QString version = QStringLiteral("4.0"), serie, folio;
        int numPrefactura = 0;
        QDateTime fecha, fechaVenc;
        int idCatFormaPago = 0;
        QString condicionesdePago;
        qv::Currency subtotal, descuento, iva, retIVA, retISR, ieps, totImpLocal;
        int idCatMoneda = 0;
        qv::Rate tipoCambio = qv::Rate(1);
        qv::Currency totalPagar;
        int idCatTipoComprobante = 0, idCatExportacion = 0, idCatMetodoPago = 0;
        QString lugarExp;
        int idCatUsoCFDI = 0;
        QString totalPagarLetra, ordenCompra, observaciones;
        bool aprobada = false;
        QString referencia;
    };
    int AltaPrefactura(const Prefactura &p);
    int ModPrefactura(int idPrefactura, const Prefactura &p);
    struct PrefacturaDetalle {
        int idPrefactura = 0, idProducto = 0;
        QString claveProducto, descripcion;
        qv::Currency precioUnitario, cantidad, importe, importeDescto, subtotal, porcentajeIVA, iva, subtotalAntRet;
        double porcentajeRetIVA = 0, porcentajeRetISR = 0;
        qv::Currency retIVA, retISR;
        double porcentajeIEPS = 0;
        qv::Currency ieps;
        double porcRetLoc = 0;
        qv::Currency importeRetLoc, totalPagar;
        int idCatProdServ = 0, idCatClaveUnidad = 0, idCatObjImp = 0;
        bool esExenta = false, esTasaCero = false;
        int idCuentaContable = 0;
    };
    int AltaPrefacturaDet(const PrefacturaDetalle &d);
    // Removes every line (before the lines are written again).
    int EliminarPrefacturaDet(int idPrefactura);
    int EliminarPrefactura(int idPrefactura);
    // Marks a completed save (step 4); returns 1.
    int ActualizaNumLogPrefactura(int idPrefactura, int paso);

    // --- Nómina documents (TfuncDocumentosNominas.cpp) ---------------------------
    // A wage period as a payable document; -249 when already registered.
    int AltaNominas(int idEmpresa, int idSucursal, int ejercicio, int mes, const QString &tipoNomina, int numPeriodo,
                    const QString &nomPeriodo, qv::Currency totalPagar, const QDateTime &fechaPago,
                    int idPeriodoTrabajo, int idPeriodo, qv::Currency cantidadPagada, const QString &usuario);
    // A payment of a nómina document; refused above what is still owed.
    int AltaNominaRegistro(int idNomina, const QString &estadoRegistro, const QDateTime &fechaRegistro,
                           const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                           qv::Currency saldoaPagar, qv::Currency saldoAnterior, qv::Currency saldoNuevo, int idCheque,
                           int idFichaDeposito, int idTarjetaCredito, const QString &usuario);
    // Returns 1, also when there is no such document.
    int ActualizaTotalNomina(int idNomina, qv::Currency total);
    // ===== End of Documentos =====

private:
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
