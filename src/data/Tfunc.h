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
    // The stamping provider's or the "FEL" password a folio or provider row
    // keeps (userpass, passfel), in clear: deciphered, or as it stands while
    // the row still holds it in clear.  Every reader of those columns goes
    // through here.
    static QString ClaveGuardada(const QString &almacenada);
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
    // Has the months of the current company's fiscal year prepared in
    // "mes cierres".  Always 1.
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
    // The number a stored voucher was given; 0 when there is no such voucher.
    int NumFichaPorID(int idFicha);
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

    // --- Menu y configuracion: stamping providers, the active series that
    // --- decide how the menu opens invoicing, the company set-up lists, the
    // --- tax declarations of the referenced payments, loan concepts.
    // --- (TfuncMenu.cpp)
    // The provider's data by id; false (numbers 0, texts empty) when none.
    bool BuscaPAC(int idPAC, int &numPAC, QString &nomPAC, QString &numAutPAC, QString &userID, QString &userPass,
                  QString &urlTimbrado, bool &esPrueba);
    int IDPACPorNombre(const QString &nomPAC, bool esPrueba);
    // Names ("[Seleccione]" first; a test provider followed by " PRUEBA")
    // and ids ("0" first).
    void LlenaPACs(qv::ui::Lista &nombres, qv::ui::Lista &ids);
    // Distinct series and regime pairs among the current company's active
    // folio records of the kind, within the user's allowed series when the
    // user has a list.
    int CuentaSeriesActivas(const QString &nomComprobante);
    void LlenaRegimenISR(qv::ui::Lista &nombres, qv::ui::Lista &ids);
    void LlenaTiposComprobante(qv::ui::Lista &lista);
    // Check box, unit name and hidden id per unit of measure.
    void LlenaGridUnidadesMedida(qv::ui::Grid &grid);
    int IDDeclaracionCatalogoPorNomFijo(const QString &nomDeclaracionFijo);
    // The month after the last authorised declaration of the current
    // company in the year; 1 when none (13 after December).
    int SiguienteMesDeclaracion(int idDeclaracionCatalogo, int ejercicio);
    // Lays out the referenced-payment grid below its heading rows: one column
    // per authorised declaration of the year, 12 more, then the concepts as
    // rows with three hidden columns (type, fixed name, id).  Returns the
    // column count.
    int PreparaGridDeclaraciones(qv::ui::Grid &grid, const QString &nomDeclaracionFijo, int ejercicio, int &columnas,
                                 int &siguienteFila);
    // Registers a loan concept (name and fixed name alike) in the central
    // database; the new id, or 0 or less with MensajeError.
    int AltaConceptoPres(const QString &nomConceptoPres, const QString &tipoMovimiento);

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
    // The same with the arguments gathered in a vector (wrappers of many
    // parameters that build their values in steps).
    int Ejecuta(const stpw::Wrapper &wrapper, const std::vector<stpw::Arg> &args,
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
    // The IEPS share of an invoice paid or collected now, posted under the
    // operation's movement ("stpGuardarContaIEPS;1"): > 0 stored; -1001 no
    // invoice, -1002 no kind, -1003 a kind that is neither "Cliente" nor
    // "Proveedor", -1004 / -1005 an IEPS account missing.
    int GuardarContaIEPS(int idFactura, int numMovimiento, qv::Currency importeAPag, qv::Currency totalPagar,
                         int idDocumentoRef, const QString &documentoRef, const QString &tipoPoliza, int numPoliza,
                         const QDateTime &fecha, int ejercicio, int mes, int idRFC, const QString &descripcion,
                         qv::Currency porcIVA, bool esExenta);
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
    // The month's entry of that number for a caller that adds to it (the
    // month's returns entry, supplier invoices, liquidations): the stored one
    // with its header written again, or a new one.  AltaPoliza refuses a
    // number already held instead.
    int BuscaOAltaPoliza(int numPoliza, int ejercicio, int mes, int idTipoPoliza, const QString &descripcion,
                         qv::Currency subtotal, qv::Currency iva, qv::Currency total, const QDateTime &fecha, int idRFC,
                         const QString &formaPago);
    // The number a new entry is saved under: `propuesto` when no entry of
    // the company, branch, type, year and month holds it, else the next one.
    // Call it inside the save's unit of work; it is held until that ends.
    int SiguienteNumPoliza(int propuesto, int ejercicio, int mes, int idTipoPoliza);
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
    // The banks' balance before the day (the day itself not counted), leaving
    // out post-dated cheques not yet released.
    qv::Currency SaldoBancoCHPos(const QDateTime &fecha);
    // What the customer still owes on its active invoices.
    qv::Currency SaldoPendClientes(int idCliente);
    // The results of the years before this one, in whole units (negative: losses).
    qv::Currency ResultadosEjAnt(int ejercicio);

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
    // The same changes on the base chart ("nombre", "número", "naturaleza",
    // "tipocuenta", "título").
    int ModCuentasBase(int idCuenta, const QString &cambio, const QString &nomCuenta, int posicion,
                       const QString &naturaleza, const QString &tipoCuenta, int idTitulo);
    // A module filter of a base-chart account by number.  Reports nothing; returns 1.
    int ModFiltroCuentasMuestra(int idCuenta, int filtro, bool estado);
    // The subaccount of an entity ("PROVEEDOR", "CLIENTE", "CHOFER") under the
    // major account of that fixed name, added with the entity's name when
    // missing: its id, or -100 no major account, -101 no name, -102 not
    // added, -103 not linked.
    int IDEntidadCtaMayor(int idEntidad, const QString &nomEntidad, const QString &nomCtaMayor, int numCuenta);
    // Groups an account under a SAT grouping account: > 0 related; -45 to
    // -57 refused (text in MensajeError); 0 and above leave it empty.
    int AltaRelCuentasSAT(int idCuentaContable, int idCuentaSAT);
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

    // The balance of a customer's ("Cliente") or supplier's ledger account
    // before the date, in whole units.
    qv::Currency SaldoInicialCteProv(const QString &tipoPersona, int idPersona, const QDateTime &fecha);

    // --- Closing entries (TfuncContabilidadCierres.cpp) ----------------------
    // The annual tax-closing entry of the year, replacing an earlier one, in
    // one unit of work: 1, or -1 with the reason in MensajeError and the
    // earlier closing left in place.
    int GeneraPolizaCierreImpuestos(int ejercicio);
    // The annual closing of the results accounts into "Utilidad del Ejercicio
    // <year>", replacing an earlier one: the entry's id, or -1 to -8 with the
    // reason in MensajeError.
    int GenPolCierreRes(int ejercicio);
    // The month's IVA closing (collected against credited, the rest to the
    // IVA payable or in favour), replacing an earlier one: > 0 done (1 when
    // there was nothing to close); below 1 refused.  Leaves MensajeError empty.
    int CierreMensualIVA(int ejercicio, int mes);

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
    // By number text, name and level (and parent), within the company; the
    // "Muestra" pair looks in the base chart.
    int IDCuentaPorNumNom(const QString &numCuenta, const QString &nomCuenta, int nivelCuenta);
    int IDCuentaPorNumNomAntecesor(const QString &numCuenta, const QString &nomCuenta, int nivelCuenta,
                                   int idAntecesor);
    int IDCuentaMuestraPorNumNom(const QString &numCuenta, const QString &nomCuenta, int nivelCuenta);
    int IDCuentaMuestraPorNomAntecesor(const QString &nomCuenta, int idAntecesor);
    // The fourteen module-list flags of an account; all false for an unknown
    // account.  Always 1.
    struct FiltrosCuenta {
        bool provServicios = false, provBienes = false, cajaChica = false, polizasCheque = false,
             facturacion = false, notaCargoCte = false, notaCredCte = false, notaCargoProv = false,
             notaCredProv = false, bancos = false, gastosFlete = false, provExtranjeros = false, acreedDiv = false,
             activos = false;
    };
    int FiltrosCuentaPorID(int idCuenta, FiltrosCuenta &filtros);
    // The first sundry debtor (by account name) of the company with a balance to pay.
    int PrimerCuentaDeudorConSaldo();

    // --- Last numbers (TfuncContabilidadNumeros.cpp) -------------------------
    // The highest number stored within each scope (0 when none or not above
    // 0); the caller adds one.  Texts are matched exactly as given.
    int UltimoNumDestinatario();
    int UltimoNumRemitente();
    int UltimoNumUbicacionCliente(int idCliente, const QString &tipoUbicacion);
    int UltimoNumNotaSerie(bool esElectronica, const QString &serie, const QString &tipoNota,
                           const QString &tipoFactura);
    int UltimoNumNotaTipoFactura(const QString &tipoFactura);
    int UltimoNumFacturaSerie(bool esElectronica, const QString &serie);
    int UltimoNumFacturaTipo(const QString &tipoFactura);
    int UltimoNumFacturaProveedor(int idProveedor, const QString &serie);
    int UltimoNumPrefactura(const QString &tipoPrefactura, const QString &serie);
    int UltimoNumRemision(const QString &prefijo);
    int UltimoNumCotizacion(const QString &serie);
    int UltimoNumCajaLiqChofer(int idChofer);
    // idRFC 0: the whole table.
    int UltimoNumFacturaCaja(int idRFC);
    int UltimoNumPolizaPresEntreEmp();
    int UltimoNumDeudorDiverso(const QString &tipoDeudor);
    int UltimoNumAcreedorDiverso();
    int UltimoNumAcreedorDivLigada();
    int UltimoNumCompra();
    int UltimoNumActivo();
    int UltimoNumPagoPrestamo(int idPrestamo);
    int UltimoNumCamionRemCP(const QString &tipoRegistro);
    int UltimoNumUbicacionCP(const QString &tipoUbicacion);
    int MaxPosicionCtaMayor();
    int MaxNumNivelCtaMayor();
    int MaxPosicionCtaMayorMuestra();
    int MaxNumNivelCtaMayorMuestra();
    // The last month of the year with movements other than closings.
    int UltimoMesContable(int ejercicio);
    // The configured first folio of a series of the current company; 0 when none.
    int FolioInicialSerie(const QString &nomComprobante, const QString &serie);

    // --- Subaccounts and small ledger helpers (TfuncContabilidadSubcuentas.cpp)
    // A new subaccount under a major account ("stpAltaSubCtas;1"): its id,
    // numbered next when numCuenta is 0; or -101 no name, -100 no parent, -65
    // the parent is a title, -51 repeated, -52 not stored.
    int AltaSubCtas(int idAntecesor, int numCuenta, const QString &nomCuenta, bool esExenta, bool sinRFC,
                    bool tieneSucursales, bool esTasaCero);
    int AltaSubCtasEmpresaLigada(int idAntecesor, int numCuenta, const QString &nomCuenta, bool esExenta,
                                 bool sinRFC, bool tieneSucursales, bool esTasaCero);
    // Links a payment's own ledger lines to the deposit voucher made from it.  Always true.
    bool ActualizaRefFichaCheque(int idCheque, int idFicha);
    // How many customer types are in use (all companies).
    int CuentaTiposCliente();
    // The subaccount linked to the supplier (customer) under a major account,
    // created with the person's number and name and linked when missing: its
    // id; 0 for an unknown person; AltaSubCtas's code when it was refused.
    int BuscaOAltaSubCtaProveedor(int idProveedor, int idCtaMayor);
    int BuscaOAltaSubCtaCliente(int idCliente, int idCtaMayor);
    // The advance ("Proveedor" or "Cliente", exactly), dollar ("Cliente",
    // "Proveedor") and exchange-fluctuation ("Proveedor", "Cliente", "Banco"
    // with the bank's subaccount id, "ACREEDORES DIVERSOS" with the creditor's
    // account id, "Anticipo Proveedor", "Anticipo Cliente") accounts: the
    // stored one, else one created for the owner; 0 when none could be had.
    // The last two take the kind in any case, blanks around.
    int BuscaOAltaCuentaAnticipo(const QString &tipo, int id);
    int BuscaOAltaCuentaDolares(const QString &tipo, int id);
    int BuscaOAltaCuentaFluctuacion(const QString &tipo, int id);
    // The supplier's RFC record: the one of its RFC text, else one registered
    // for it (AltaRFCteProv's result and error text passed through).
    int BuscaOAltaRFCProveedor(int idProveedor);
    // The driver's linked subaccount under the major account of that fixed name; 0 when none.
    int IDSubCuentaChofer(int idChofer, const QString &nomFijoCtaMayor);

    // ===== Facturas: invoice records, notes, cancellations, lookups by number =====
    // (TfuncFacturas*.cpp, TfuncNotas.cpp, TfuncCancelaciones.cpp)  Each
    // write returns the new id (or > 0 when done) and leaves the procedure's
    // text in MensajeError.

    // An invoice header.  AltaFacturaMaestro reads the parties' snapshot
    // itself (company, branch, customer, or for customer number 1 with an RFC
    // id the RFC register entry, supplier, salesman); AltaFacturaMaestroElec
    // takes the customer's values from here as the CFDI shows them;
    // AltaFacMaestroConta sends only the ids, and with regContabilidad its
    // procedure posts the customer's line under numMovimiento.  A customer
    // invoice with number 0 takes the next number of its company, series and
    // electronic flag.
    struct FacturaMaestro {
        int idEmpresa = 0, idSucursal = 0, idCliente = 0, idProveedor = 0, idVendedor = 0;
        QString tipoPago, tipoFactura;
        qint64 numFactura = 0;
        int idMoneda = 0;
        QDateTime fechaFactura;
        qv::Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago, porcIVA;
        bool tieneRetenciones = false;
        qv::Currency porcRetIVA, porcRetISR, importe, importeDescto, subtotal, iva, subtotalAntRet, retIVA, retISR,
            totalPagar;
        QString formaPago, estadoRegistro = QStringLiteral("Pendiente de pago"), totalPagarLetra;
        int idMonedaPago = 0;
        qv::Rate tipoCambio = qv::Rate::fromDouble(1.0);
        qv::Currency fluctuacion;
        QString clasificacionFac;
        qv::Currency cantidadPagada, ajusteCantidad, mermas, fletes, ieps;
        int idFacturaOriginal = 0, idTipoFac = 1, idRFC = 0, idCuentaContable = 0;
        QString version, serie;
        int ejAprobacion = 0, numAprobacion = 0;
        QString numCertificado, tipoComprobante, sello, certificado, cadenaOriginal;
        bool esElectronica = false;
        QString formaPagoFac, condPago, motivoDescto, metodoPago, numCtaPago, lugarExp, uuid, observaciones;
        int idSucursalComp = 0;
        QString tipoAddenda, folio;
        // A customer document saved with number 0 takes the next of its
        // series inside the save, from this first folio when it has none yet.
        qint64 folioInicial = 0;
        // The customer as the CFDI shows it (AltaFacturaMaestroElec).
        int numCliente = 0;
        QString nomCliente, rfcCliente, domicilioCliente, coloniaCliente, delCliente;
        int cpCliente = 0;
        QString localidadCliente, estadoCliente;
        // CFDI 3.3 and 4.0.
        int idCatRegimen = 0, idCatUsoCFDI = 0, idCatFormaPago = 0, idCatMetodoPago = 0;
        QString confirmacion, residenciaFiscal;
        qint64 numRegIDTrib = 0;
        bool tieneCFDIRel = false;
        int idCatTipoRelacion = 0;
        qv::Currency totImpLocal;
        int idPrefactura = 0, idCatExportacion = 0;
        QDateTime fechaVenc;  // invalid: the invoice date plus its days of credit
        QString referencia;
        // Imported invoices.
        int numMovimiento = 0;
        bool regContabilidad = false;
    };
    int AltaFacturaMaestro(const FacturaMaestro &factura);
    int AltaFacturaMaestroElec(const FacturaMaestro &factura);
    int AltaFacMaestroConta(const FacturaMaestro &factura);

    // An invoice line.  The electronic form adds exemption, rate zero, the
    // tax object and the local retention; the imported form (AltaFacDetConta)
    // posts the line's movements under numMovimiento (sales subaccount with
    // its IEPS, IVA, retentions, state tax on wages).
    struct FacturaDetalle {
        int idFactura = 0, idProducto = 0, numProducto = 0;
        QString descripcion;
        double precioUnitario = 0.0;
        qv::Currency cantidad, importe, importeDescto, subtotal, porcentajeIVA, iva, subtotalAntRet;
        bool tieneRetenciones = false;
        qv::Currency porcentajeRetIVA, porcentajeRetISR, retIVA, retISR, porcentajeIEPS, ieps, totalPagar;
        QString tipoMovimiento = QStringLiteral("Salida");
        int idCuentaContable = 0;
        QDateTime fechaRegistro;
        QString usuario, uniMedProducto;
        int idActivo = 0, idFacturaOrig = 0, idCuentaIVA = 0, idCuentaRetIVA = 0, idCuentaRetISR = 0,
            idProveedorExt = 0;
        QString numRecepcion;
        int idCatProdServ = 0, idCatClaveUnidad = 0;
        bool esExenta = false, esTasaCero = false;
        int idCatObjImp = 0;
        qv::Currency porcRetLoc, importeRetLoc;
        // Imported lines.
        int numMovimiento = 0, numPoliza = 0;
        QString tipoPoliza;
        int idRFC = 0;
        QString descMovimiento;
        int idSubCtaImpSobNom = 0;
    };
    int AltaFacturaDetalle(const FacturaDetalle &detalle);
    int AltaFacturaDetalleElec(const FacturaDetalle &detalle);
    int AltaFacDetConta(const FacturaDetalle &detalle);

    // One movement of an invoice's balance: -132 the invoice is settled,
    // -131 the amount is above its balance.  The invoice's own balance and
    // state ("Pagado" at 0, else "Pendiente de pago") follow from its register.
    struct FacturaRegistro {
        int idFactura = 0;
        QDateTime fechaRegistro;
        QString estadoRegistro, tipoRegistro = QStringLiteral("Abono"), formaPago;
        qv::Currency cantidadPagada, saldoaPagar, saldoAnterior, saldoNuevo;
        int idCheque = 0, idFichaDeposito = 0, idNota = 0, idAnticipo = 0;
        qv::Currency interesesMor, ivaInteresesMor, ajustes;
        int idDocumento = 0, idCaja = 0;
        QString documento;
    };
    int AltaFacturaRegistro(const FacturaRegistro &registro);

    int AltaFacturaTimbrado(int idFactura, int idPac, int idEmpresaFolio, const QString &version, const QString &uuid,
                            const QString &fechaTimbrado, const QString &selloCFD, const QString &noCertificadoSAT,
                            const QString &selloSAT);
    int ActualizarFac(int idFactura, const QString &uuid);
    // Fills a blank UUID only; returns 1.
    int ActualizaUUIDFactura(int idFactura, const QString &uuid);
    int AltaFacturaCFDIRel(int idFactura, int idFacturaRel, int idCatTipoRelacion);
    // The save-step marker (3: ledger lines posted, 4: save complete); returns 1.
    int ActualizaNumLogFactura(int idFactura, int paso);
    int ActualizaPolizaFactura(int idFactura, int idPoliza);
    // cambio "idcliente", "importes" or "fecha"; a non-negative result leaves
    // MensajeError empty.
    int ModFacturasClientes(int idFactura, const QString &cambio, const QDateTime &fecha, int idCliente,
                            int idProveedor, qv::Currency subtotal, qv::Currency iva, qv::Currency totalPagar,
                            const QString &totalPagarLetra);
    bool AltaFactxml();
    int NomFacXML(int idFactura);
    // Empty when the invoice has no stored XML file name.
    void NomArchivoXMLFactura(int idFactura, QString &nombre);
    // Deletes an invoice with everything hanging from it and its ledger lines;
    // -800 cheques or -799 deposits pay it; -5 without an id.
    int EliminarFactura(int idFactura);
    int AltaCancelaSATUUID(int idFactura, const QString &uuid, bool cancelaSAT);
    int AltaFacturaCancelacion(int idFactura, const QString &uuid, const QDateTime &fechaSolicitud,
                               const QString &code, const QString &message);
    int ModFacturaCancelacionSAT(int idFactura, int idFacturaCancelacion, const QString &httpCode,
                                 const QString &estado, const QString &esCancelable,
                                 const QString &estatusCancelacion);
    int AltaFacturaRemision(int idFactura, int idRemision, bool agregaFacARem, const QString &usuario);
    int AltaFacturaCompra(int idFactura, const QString &ordenCompra, const QString &numRequisicion,
                          const QString &numProveedor, int numPedido, const QString &numTienda,
                          const QString &numTicket, const QString &solicito);

    // A credit ("Crédito") or charge ("Cargo") note of a customer or supplier.
    struct Nota {
        int idEmpresa = 0, idSucursal = 0, idCliente = 0, idProveedor = 0, numNota = 0;
        QString tipoNota, tipoFactura;
        QDateTime fecha;
        qv::Currency totalFacturas, porcentaje, subtotal, iva, totalPagar;
        int idMoneda = 0;
        qv::Rate tipoCambio = qv::Rate::fromDouble(1.0);
        qv::Currency fluctuacion;
        int idRFC = 0;
        QString version, serie;
        int ejAprobacion = 0, numAprobacion = 0;
        QString numCertificado, tipoComprobante = QStringLiteral("egreso"), sello, certificado, cadenaOriginal;
        bool esElectronica = false;
        QString totalPagarLetra;
        qv::Currency porcRetIVA, porcRetISR, retIVA, retISR;
        int idPoliza = 0;
        QString metodoPago, numCtaPago;
        int idCatRegimen = 0, idCatUsoCFDI = 0, idCatFormaPago = 0, idCatMetodoPago = 0;
        QString confirmacion, residenciaFiscal;
        qint64 numRegIDTrib = 0;
        bool tieneCFDIRel = false;
        int idCatTipoRelacion = 0;
        QString estadoNota = QStringLiteral("Activo");
        int idCatExportacion = 0;
    };
    int AltaNota(const Nota &nota);
    // One invoice of a note (the window then writes the invoice's register row).
    struct NotaDetalle {
        int idNota = 0, idFactura = 0, idCuentaContable = 0;
        qv::Currency totalFactura, porcentaje, subtotal, iva, totalPagar, porcentajeIVA;
        QString descripcion;
        int idProducto = 0;
        QString claveProducto;
        qv::Currency cantidad, precio, porcRetIVA, porcRetISR, retIVA, retISR;
        QString unidadMedida;
        int idCatProdServ = 0, idCatClaveUnidad = 0;
    };
    int AltaNotaDetalle(const NotaDetalle &detalle);
    int ActualizarNota(int idNota, const QString &uuid);
    // Deletes a note; the invoices it credited owe again what it took off.
    int EliminarNota(int idNota);

    // Cancellation in the books (> 0 done; MensajeError after a failure).
    // An invoice or note cancelled has its ledger lines reversed; a cancelled
    // note gives its invoices their balance back.
    int CancelarFactura(int idFactura);
    int CancelarNota(int idNota);
    int CancelarRecibo(int idRecibo);
    void TraspasoClavesTransportes();

    // Lookups by number within the current company: the id, or 0.  With a
    // blank series the customer lookups accept any series while the number
    // is unique; two or more matches give 0 and `mensaje` says so.
    int IDNotaClientePorNum(const QString &tipoNota, int numNota, const QString &serie, bool esElectronica,
                            QString &mensaje);
    int IDFacturaProveedorPorNumMes(qint64 idProveedor, qint64 numFactura, qint64 ejercicio, qint64 mes,
                                    const QString &serie, bool esElectronica, int idSucursalCompra);
    int IDFacturaProveedorPorNum(qint64 idProveedor, qint64 numFactura, const QString &serie, bool esElectronica,
                                 int idSucursalCompra);
    int IDFacturaProveedorPorNumFacComp(const QString &folio, qint64 idProveedor);
    int IDFacturaClientePorNumFacComp(const QString &folio, QString &mensaje);
    int IDFacturaPagoPorNum(int numFactura, const QString &serie);
    int IDFacturaCompraPorPedido(int pedido);
    int IDFacturaClientePorNum(int numFactura, const QString &serie, bool esElectronica, QString &mensaje);
    int IDFacturaClientePorNumMes(int numFactura, int ejercicio, int mes, const QString &serie, bool esElectronica,
                                  int idSucursalCompra, bool reintenta, QString &mensaje);
    // ===== End of Facturas =====

    // ===================================================================== Complementos
    // Complement records of an invoice (TfuncComplementos.cpp): the payments
    // of a payment receipt and the invoices each pays, lease data, the notary
    // catalogue and complement, the foreign-trade complement.  Each returns
    // the new id (> 0) or the procedure's code with its text in MensajeError.
    struct ComplPago {
        int idFactura = 0;
        QString version;
        QDateTime fechaPago;
        int idCatFormaPago = 0, idCatMoneda = 0, idMoneda = 0;
        qv::Rate tipoCambio = qv::Rate::fromRaw(qv::Rate::Scale);
        qv::Currency monto;
        QString numOperacion;
        int idBancoCtaOrigen = 0;
        QString rfcEmisorCtaOrd, nomBancoOrd, ctaOrdenante;
        int idBancoCtaBen = 0;
        QString rfcEmisorCtaBen, nomBancoBen, ctaBeneficiario, tipoCadPago, certPago, cadPago, selloPago;
        int idFicha = 0;
    };
    int AltaFacComplPago(const ComplPago &pago);
    struct ComplPagoDoctoRel {
        int idFacturaComplPago = 0, idFactura = 0;
        QString idDocumento;
        int idFacturaDR = 0, numParcialidad = 0;
        qv::Currency impSaldoAnt, impPagado, impSaldoInsoluto, totalImpRet, totalImpTras;
        // Tax rates keep the six decimals of the complement's rates (0.106667).
        qv::Rate porcIVA;
        qv::Currency iva;
        qv::Rate porcRetIVA;
        qv::Currency retIVA;
        qv::Rate porcRetISR;
        qv::Currency retISR;
        qv::Rate porcIEPS;
        qv::Currency ieps;
        int idCatMonedaDR = 0;
        qv::Rate tipoCambioDR = qv::Rate::fromRaw(qv::Rate::Scale);
    };
    int AltaFacComplPagoDoctoRel(const ComplPagoDoctoRel &documento);
    // The next instalment number of a paid invoice: 1 + the highest of the
    // receipts that are not cancelled, 1 when none.
    int SiguienteNumParcialidad(int idFacturaDR);
    int AltaFacturaArrendamiento(int idFactura, const QString &numPredial, const QString &ubicacion);
    // A notary number of 0 is numbered by the procedure.
    int AltaNotarios(int numNotario, const QString &nomNotario, const QString &curp, int numNotaria,
                     int idEntidadSat, const QString &adscripcion);
    int ModNotarios(int idNotario, int numNotario, const QString &nomNotario, const QString &curp, int numNotaria,
                    int idEntidadSat, const QString &adscripcion);
    // The notary of a CURP (blanks around it ignored): its id, or 0 with the
    // outputs cleared.
    int BuscaNotarioPorCURP(const QString &curp, QString &nomNotario, int &numNotaria, int &idEntidadSat,
                            QString &clave, QString &adscripcion);
    // Recording the complement of an invoice again replaces the earlier one.
    int AltaFacturaNotarios(int idFactura, int idNotario, int numInstrumento, const QDateTime &fechaFirma,
                            qv::Currency montoOperacion, qv::Currency subtotal, qv::Currency iva,
                            bool coproSocConyugalE, bool coproSocConyugalA);
    int AltaFacturaNotariosInmuebles(int idFacturaNotario, const QString &tipoInmueble, const QString &calle,
                                     const QString &numExterior, const QString &numInterior, const QString &colonia,
                                     const QString &localidad, const QString &referencia, const QString &municipio,
                                     int idEntidadSAT, const QString &pais, const QString &codigoPostal);
    int AltaFacturaNotariosEnajenantes(int idFacturaNotario, const QString &nombre, const QString &apPaterno,
                                       const QString &apMaterno, const QString &rfc, const QString &curp,
                                       qv::Currency porcentaje);
    int AltaFacturaNotariosAdquirientes(int idFacturaNotario, const QString &nombre, const QString &apPaterno,
                                        const QString &apMaterno, const QString &rfc, const QString &curp,
                                        qv::Currency porcentaje);
    // The complement of an invoice; 0 when it has none.
    int IDFacturaNotario(int idFactura);
    int IDFacturaComExt(int idFactura);
    // The certificate of origin is marked when its number is not blank.
    // Recording the complement of an invoice again replaces the earlier one.
    int AltaFacturaComExt(int idFactura, const QString &version, int idCatMotivoTraslado, int idCatTipoOperacion,
                          int idCatClavePedimento, const QString &numCertificado, const QString &numExportador,
                          int idCatIncoterm, bool subdivision, const QString &observaciones, qv::Rate tipoCambioUSD,
                          qv::Currency totalUSD, int idEmisor, int idPropietario, int idReceptor, int idDestinatario);
    int AltaFacturaComExtDet(int idFacturaComExt, int idFactura, int idFacturaDetalle, const QString &noIdentificacion,
                             const QString &fraccionArancelaria, const QString &descripcion, qv::Currency cantidadAd,
                             int idCatUnidadAd, qv::Currency valorUnitarioAd, qv::Currency valorDolaresAd,
                             const QString &marca, const QString &modelo, const QString &subModelo,
                             const QString &numeroSerie, bool tieneMasAtributos);
    // One more specific description (brand, model, submodel, serial number)
    // of a goods line recorded by AltaFacturaComExtDet; a line keeps every
    // one, in the order recorded.
    int AltaFacturaComExtDesc(int idFacturaComExtDet, const QString &marca, const QString &modelo,
                              const QString &subModelo, const QString &numeroSerie);

    // Carta porte records and catalogues (TfuncCartaPorte.cpp).  The five
    // records leave MensajeError empty after a success.
    int IDFacturaCartaPorte(int idFactura);
    int AltaFacturaCartaPorte(int idFactura, const QString &version, bool transpInternac, const QString &entSalMerc,
                              int idCatPaisOrigDest, int idCveTransporte, qv::Currency totalDistRecKm,
                              qv::Currency pesoBrutoTotal, int idCatCPClaveUnidadPeso, qv::Currency pesoNetoTotal,
                              int numTotalMerc, qv::Rate cargoPorTasa, int idAutoTransporte,
                              const QString &idCCP);
    struct CartaPorteUbicacion {
        int idFacturaCP = 0, idFactura = 0;
        QString tipoUbicacion;
        int numUbicacion = 0;
        QString idUbicacion;
        int idRFCRemDest = 0;
        QString rfcRemDest, nomRemDest, numRegIDTribRemDest;
        int idCatPaisRemDest = 0, idEstacion = 0;
        QString navTrafico;
        QDateTime fechaHoraSalLlega;
        int idTipoEstacion = 0;
        qv::Currency distRecKm;
        QString calle, numExterior, numInterior, colonia, localidad, referencia, municipio, estado;
        int idPais = 0;
        QString codigoPostal;
        int idCatEstado = 0, idCatCPColonia = 0, idCatCPLocalidad = 0, idCatCPMunicipio = 0;
    };
    int AltaFacturaCartaPorteUbi(const CartaPorteUbicacion &ubicacion);
    struct CartaPorteMercancia {
        int idFacturaCP = 0, idFactura = 0, idCatCPCatProdServ = 0;
        QString cveBienesTransp, nomBienesTransp;
        int idCatCveProdSTCC = 0;
        qv::Rate cantidad;  // six decimals kept exactly
        int idCatClaveUnidad = 0;
        QString cveUnidad, dimensiones;
        bool materialPeligroso = false;
        int idCatCPMatPeligroso = 0;
        QString cveMatPelig;
        int idCatCPTipoEmbalaje = 0;
        qv::Currency pesoEnKg;
        qv::Rate valorMerc;  // six decimals kept exactly
        int idCatMoneda = 0, idCatComExtFracAran = 0, idFacturaComExt = 0, idCatCPClaveUnidadPeso = 0;
        qv::Currency pesoBruto, pesoNeto, pesoTara;
        int numPiezas = 0, idCatCPTipoMateria = 0;
        QString unidad;  // the unit as the line names it (Unidad), beside its key
    };
    int AltaFacturaCartaPorteMerc(const CartaPorteMercancia &mercancia);
    struct CartaPorteAutotransporte {
        int idFacturaCP = 0, idFactura = 0;
        QString tipoTransporte;
        int idCatCPTipoPermiso = 0;
        QString numPermisoSCT;
        int idCatCPConfigAuto = 0;
        QString placaVM;
        int anioModeloVM = 0;
        QString nomSegRespCivil, polSegRespCivil, nomSegMedAmbiente, polSegMedAmbiente, nomSegCarga, polSegCarga;
        qv::Rate primaSeguro;  // six decimals kept exactly
        int idCatCPSubTipoRem = 0;
        QString placaRem;
        int idCatCPSubTipoRem2 = 0;
        QString placaRem2;
        qv::Currency pesoBrutoVehicular;
    };
    int AltaFacturaCartaPorteAuto(const CartaPorteAutotransporte &autotransporte);
    struct CartaPorteFigura {
        int idFacturaCP = 0, idFactura = 0, idFiguraTransporte = 0, idCatCPFiguraTransporte = 0;
        QString rfcFigura, numLicencia, nombreFigura, numRegIDTribFigura;
        int idCatPais = 0;
        QString calle, numExterior, numInterior, colonia, localidad, referencia, municipio, estado;
        int idPais = 0;
        QString codigoPostal;
    };
    int AltaFacturaCartaPorteFigura(const CartaPorteFigura &figura);
    // A figure of the company's catalogue; a number of 0 takes the next of
    // its type, the number of a figure with the same RFC changes that figure.
    struct FiguraTransporte {
        int idCatCPFiguraTransporte = 0, numFigura = 0;
        QString rfcFigura, numLicencia, nombreFigura, numRegIDTribFigura;
        int idCatPais = 0;
        QString calle, numExterior, numInterior, colonia, localidad, referencia, municipio, estado;
        int idCatEstado = 0, idPais = 0;
        QString codigoPostal;
        int idCatCPColonia = 0, idCatCPLocalidad = 0, idCatCPMunicipio = 0;
    };
    int AltaFiguraTransporte(const FiguraTransporte &figura);
    // "Camión" or "Remolque", of the current company and branch.
    int AltaCamionRemCP(const QString &tipoRegistro, int numCamion, const QString &marca, const QString &placa,
                        int anio, int idCatCPTipoPermiso, const QString &numPermiso, int idCatCPConfigAuto,
                        const QString &nomAseguradora, const QString &numPoliza, int idCatCPSubtipoRem,
                        int idChofer);
    int AltaCatCPAseguradoras(const QString &tipoSeguro, const QString &nomSeguro, const QString &numPoliza,
                              qv::Rate primaSeguro);
    // The current company's value on a SAT catalogue entry; 1 always (an
    // entry the company has no row for changes nothing).
    int ActualizaNumPermisoCatCP(int idCatCPTipoPermiso, const QString &numPermiso);
    int ActualizaPlacaVMCatCP(int idCatCPConfigAuto, const QString &placaVM, int anioModeloVM);
    int ActualizaPlacaRemCatCP(int idCatCPSubtipoRem, const QString &placaRem);

    // Freight records (TfuncGuias.cpp).  The freight record of a document,
    // from the sender to the last driving note.
    struct Flete {
        int idRemitente = 0, idDestinatario = 0, idOrigen = 0, idDestino = 0, idRecoleccion = 0, idEntrega = 0;
        int idFraccion = 0, idManiobra = 0, idTipoCobro = 0, idPermisionario = 0, idCamion = 0, idChofer = 0;
        qv::Currency tarifaRec, tarifaEnt, tarifaFrac, peso, pesoEst, volumen, valorDeclarado;
        qv::Currency flete, seguro, recoleccion, entrega, maniobrasC, maniobrasD, autopistas, libramientos,
            transbordadores, otros;
        QString observaciones, descRemisiones, reembarco, reembarcar, condujoDe, condujoA, conduciraDe, conduciraA;
    };
    int AltaFacturaTrans(int idFactura, const Flete &flete, const QString &usuario);
    int AltaFacturaTransDet(int idFactura, const QString &numBulto, const QString &clase, const QString &descripcion,
                            const QString &usuario);
    int AltaTransportes(const QString &documento, int idDocumento, const Flete &flete, const QString &usuario);
    int AltaTransporteDet(int idTransporte, const QString &numBulto, const QString &clase,
                          const QString &descripcion, qv::Currency peso, qv::Currency volumen, qv::Currency pesoEst);
    // The invoice header of an imported waybill, in the procedure's order.
    struct GuiaFactura {
        int idVendedor = 0;
        QString prefijo;
        int numFactura = 0, idMoneda = 0;
        QDateTime fechaFactura;
        qv::Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago, porcIVA;
        bool tieneRetenciones = false;
        qv::Currency porcRetIVA, porcRetISR, importe, importeDescto, subtotal, iva, subtotalAntRet, retIVA, retISR,
            totalPagar;
        QString formaPago, estadoRegistro, totalPagarLetra;
        int idMonedaPago = 0;
        qv::Rate tipoCambio = qv::Rate::fromRaw(qv::Rate::Scale);
        qv::Currency fluctuacion;
        QString clasificacionFac;
        qv::Currency cantidadPagada, ajusteCantidad, mermas, fletes, ieps;
        int idFacturaOriginal = 0, idTipoFac = 0;
        QString version, serie;
        int ejAprobacion = 0, numAprobacion = 0;
        QString numCertificado, tipoComprobante, sello, certificado, cadenaOriginal;
        bool esElectronica = false;
        QString formaPagoFac, condPago, motivoDescto, metodoPago, numCtaPago, lugarExp, uuid;
    };
    // IVA and retained IVA of each charge: freight, insurance, pick-up,
    // delivery, handling, toll roads, bypasses, ferries, others.
    struct GuiaImpuestos {
        std::array<qv::Currency, 9> iva, retIVA;
    };
    // A whole waybill invoice with its freight record: the new invoice id.
    int AltaGuia(const GuiaFactura &factura, const Flete &flete, int numMovimiento, const GuiaImpuestos &impuestos);
    // The freight record of an invoice; 0 when it has none.
    int IDFacturaTransportePorFactura(int idFactura);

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

    // ===== Maestros: customers, suppliers, salesmen, products, freight
    // ===== records, catalogue entries and each company's SAT catalogue
    // ===== filters (TfuncMaestros*.cpp) ==================================
    // Each wrapper returns the procedure's code (the new id for a creation)
    // and leaves its text in MensajeError; -5: an empty parameter.

    // --- Customers (TfuncMaestrosClientes.cpp) ---
    // A customer ("Cliente", "Remitente" or "Destinatario") as the customer
    // procedures take it; idCliente only for ModClientes.
    struct Cliente {
        int idCliente = 0, numCliente = 0, idMoneda = 0;
        QString paterno, materno, nombre, nomCliente;
        bool tieneSucursales = false;
        QString rfc;
        bool esMatriz = false;
        QString domicilio, numExterior, numInterior, colonia;
        int codigoPostal = 0;
        QString localidad, delegacion, estado, pais, telefono1, telefono2, telefono3, email, tipoPersona,
            tipoCliente;
        qv::Currency diasCondPago, diasCondEntrega, diasProntoPago, descProntoPago, limiteCredito;
        QDateTime fechaRegistro;
        int idEmpresa = 0, idSucursal = 0;
        QString numProvAsignado, tipoAddenda;
        bool esAutoconsumo = false;
        int idCatEstado = 0, idCatPais = 0;
        QString numRegIdTrib;
        int idCatCPColonia = 0, idCatCPLocalidad = 0, idCatCPMunicipio = 0, idCatRegimen = 0, idCatSociedad = 0;
    };
    int AltaClientes(const Cliente &cliente);
    int ModClientes(const Cliente &cliente);
    // "Baja" takes the customer out of the searches (refused while an
    // invoice of his has a balance), "Activo" brings him back.
    int EstadoClientes(int idCliente, const QString &estado);
    int AltaClientesMetodoPago(int idCliente, const QString &metodoPago, const QString &numCtaPago,
                               int idCatUsoCFDI, int idCatFormaPago, int idCatMetodoPago, const QString &condPago);
    int AltaClientesCtaBanco(int idCliente, const QString &rfcCtaBanco, const QString &nomBancoExt,
                             const QString &nomBancoOrd, const QString &ctaBanco, int idBancoSAT,
                             const QString &clabe);
    struct ClienteUbicacion {
        int idCliente = 0;
        QString tipoUbicacion;
        int numUbicacion = 0;
        QString calle, numExterior, numInterior, colonia, localidad, referencia, municipio, estado, codigoPostal;
        int idCatEstado = 0, idCatCPColonia = 0, idCatCPLocalidad = 0, idCatCPMunicipio = 0, idCatPais = 0,
            idPais = 0;
    };
    int AltaClienteUbicacion(const ClienteUbicacion &ubicacion);
    int AltaClientesInicio(int idMoneda, const QString &localidad, const QString &estado, const QString &pais,
                           const QDateTime &fechaRegistro, int idEmpresa, int idSucursal, const QString &usuario);
    int AltaClienteVendedor(int numCliente, int numVendedor);
    // The credit limit less the pending balance of the customer's invoices;
    // negative when the customer owes more than the limit.
    qv::Currency CreditoDisponibleCliente(int idCliente);

    // --- Suppliers, salesmen, commissions, RFC register (TfuncMaestrosProveedores.cpp) ---
    // A supplier; idProveedor only for ModProveedores.
    struct Proveedor {
        int idProveedor = 0, numProveedor = 0, idMoneda = 0;
        QString paterno, materno, nombre, nomProveedor;
        bool tieneSucursales = false;
        QString rfc;
        bool esMatriz = false;
        QString domicilio, numExterior, numInterior, colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais, telefono1, telefono2, telefono3, email, tipoPersona, tipoProveedor;
        QDateTime fechaRegistro;
        int idEmpresa = 0, idSucursal = 0;
        bool tieneRetenciones = false;
        qv::Currency porcentajeIVA, porcentajeRetIVA, porcentajeRetISR, diasCondPago, diasCondEntrega,
            diasProntoPago, descProntoPago;
        bool esMedico = false;
        QString usuario;
        int idCatRegimenFiscal = 0;
    };
    int AltaProveedores(const Proveedor &proveedor);
    int ModProveedores(const Proveedor &proveedor);
    int AltaProveedoresInicio(int idMoneda, const QString &localidad, const QString &estado, const QString &pais,
                              const QDateTime &fechaRegistro, int idEmpresa, int idSucursal, const QString &usuario);
    // A salesman.  The password is stored as a salted hash, never as typed.
    struct Vendedor {
        int idVendedor = 0, numVendedor = 0;
        QString tipoComision;
        qv::Currency porcentajeComision;
        QString paterno, materno, nombre, nomVendedor, tipoPersona, rfc, domicilio, numExterior, numInterior,
            colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais;
        bool tieneSucursales = false, esMatriz = false;
        QDateTime fechaRegistro;
        QString nomUsuario, password;
        int idCamion = 0;
    };
    int AltaVendedores(const Vendedor &vendedor);
    int ModVendedores(int idVendedor, const QString &nomVendedor, const QString &tipoComision,
                      qv::Currency porcComision, const QString &nomUsuario, const QString &password,
                      const QString &usuario, const QDateTime &fechaRegistro, int idCamion);
    // Does the typed password match the salesman's stored one?
    bool VerificaPasswordVendedor(int idVendedor, const QString &password);
    int AltaComisionesConta(int idFactura, int idFacturaReg, int numMovimiento, int idFicha);
    int AltaComisionRegistro(int idComision, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                             const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                             int idCheque, int idFichaDeposito);
    int AltaRFC(const QString &rfc, const QString &nombre, const QString &tipoPersona, const QString &domicilio,
                const QString &numExterior, const QString &numInterior, const QString &colonia, int codigoPostal,
                const QString &localidad, const QString &estado, const QString &pais, bool esProveedor,
                bool esCliente);
    int ModAltaRFC(int idRFC, const QString &rfc, const QString &nombre);
    int AltaRFCteProv(int idCteProv, const QString &tipoCteProv);
    // True when the RFC is in the central list of RFCs exempt from
    // retentions; the out-values say from which (false when not listed).
    bool BuscaRFCSinRetenciones(const QString &rfc, bool &sinRetIVA, bool &sinRetISR);

    // --- Products and prices (TfuncMaestrosProductos.cpp) ---
    struct Producto {
        int numProducto = 0;
        QString claveProducto, marcaProducto, nomProducto, descripcion, uniMedProducto, presentacion;
        bool esInventario = false, esDesgloseIVA = false;
        QString tipoProducto, tipoFactura, familia;
        QDateTime fechaRegistro;
        int idEmpresa = 0, idSucursal = 0, idCuentaContable = 0, idCliente = 0;
        bool esFijo = false;
        QString usuario;
    };
    int AltaProductos(const Producto &producto);
    int ModProductosDet(int idProducto, const QString &clave, const QString &marca, const QString &familia,
                        const QString &unidadMed, const QString &descripcion, double precio, double porcIEPS,
                        double ieps, double precioIEPS);
    // precios: the base price and prices 1 to 10.
    int AltaProductosPrecios(int idProducto, const QDateTime &fechaRegistroPrecio,
                             const std::array<qv::Currency, 11> &precios, double porcIEPS, qv::Currency ieps,
                             qv::Currency precioIEPS);
    int AltaProdCtasPrecios(int idProductoCuenta, double precio, const QDateTime &fecha, const QString &usuario);
    int AltaProductoClave(int idProducto, int idCatalogoProdServ, int idCatClaveUnidad);
    int ActualizarProductosClaves(const QString &descripcion, const QString &claveProdServ);
    // A product used by a document line is not deleted (result 0 or less).
    int EliminarProductos(int idProducto);
    // Marks the product removed; 1 even when no row has the id.
    int MarcaProductoEliminado(int idProducto);
    void ActualizaDescripcionProducto(int idProducto, const QString &descripcion);

    // --- Catalogue entries and central carta porte catalogues (TfuncMaestrosCatalogos.cpp) ---
    int AltaCatalogoProdServ(const QString &clave, const QString &descripcion);
    int AltaCatalogoDivision(const QString &tipo, const QString &clave, const QString &nomDivision);
    int AltaCatalogoGrupo(const QString &clave, const QString &nomGrupo);
    int AltaCatalogoFraccionAran(const QString &cveFraccion, const QString &descripcion, const QString &cveUnidadAd);
    // One row of a shared carta porte catalogue; 1.  Each keeps its prepared
    // statement, so a whole catalogue loaded inside one transaction of the
    // business connection goes at the speed of bare INSERTs.
    int InsertaCatCPEstacion(int numEstacion, const QString &cveTransporte, const QString &cveEstacion,
                             const QString &descripcion, const QString &nacionalidad, const QString &designadorIATA,
                             const QString &lineaFerrea);
    int InsertaCatCPClaveUnidadPeso(int numClaveUnidadPeso, const QString &claveUnidad, const QString &nomUnidad,
                                    const QString &descripcion, const QString &nota, const QString &simbolo,
                                    const QString &bandera);
    int InsertaCatCPProdServ(int numProdServ, const QString &claveProdServ, const QString &descripcion,
                             const QString &palabraSim, const QString &matPeligroso);
    int InsertaCatCPMaterialPeligroso(int numMatPeligroso, const QString &claveMatPeligroso,
                                      const QString &descripcion, const QString &claseDiv, const QString &pelSec,
                                      const QString &nomTecnico);
    int InsertaCatCPColonia(int numColonia, const QString &claveColonia, const QString &claveCodPostal,
                            const QString &nomColonia);
    int InsertaCatCPLocalidad(int numLocalidad, const QString &cveLocalidad, const QString &cveEstado,
                              const QString &descripcion);
    int InsertaCatCPMunicipio(int numMunicipio, const QString &cveMunicipio, const QString &cveEstado,
                              const QString &descripcion);
    int InsertaCatCPCodigoPostal(int numCodPostal, const QString &cveCodPostal, const QString &cveEstado,
                                 const QString &cveMunicipio, const QString &cveLocalidad, int estimuloFiscal);

    // --- Each company's SAT catalogue filters (TfuncMaestrosFiltros.cpp) ---
    // Add (Alta...) or remove (Eliminar...) one entry of the current
    // company's filter by key (and name); no code table.
    int AltaCatUsoCFDIEmp(const QString &clave, const QString &nombre);
    int AltaCatFormaPagoEmp(const QString &clave, const QString &nombre);
    int AltaCatMetodoPagoEmp(const QString &clave, const QString &nombre);
    int AltaCatClaveUnidadEmp(const QString &clave, const QString &nombre);
    int AltaCatClaveProdServEmp(const QString &clave);
    int AltaCatTipoRelacionEmp(const QString &clave, const QString &nombre);
    int AltaCatMonedaEmp(const QString &clave);
    int AltaCatFraccionAranEmp(const QString &clave);
    int AltaCatUnidadAduanaEmp(const QString &clave);
    int AltaCatCPCveUnidadPesoEmp(const QString &clave);
    int AltaCatCPCveProdServEmp(const QString &clave);
    int AltaCatCPCveProdSTCCEmp(const QString &clave);
    int AltaCatCPClaveUnidadEmp(const QString &clave);
    int AltaCatCPConfigAutotransporteEmp(const QString &clave, const QString &placaVM, int anioModeloVM);
    int AltaCatCPMatPeligrosoEmp(const QString &clave);
    int AltaCatCPSubtipoRemEmp(const QString &clave);
    int AltaCatCPTipoPermisoEmp(const QString &clave);
    int EliminarCatUsoCFDIEmp(const QString &clave, const QString &nombre);
    int EliminarCatFormaPagoEmp(const QString &clave, const QString &nombre);
    int EliminarCatMetodoPagoEmp(const QString &clave, const QString &nombre);
    int EliminarCatClaveUnidadEmp(const QString &clave, const QString &nombre);
    int EliminarCatClaveProdServEmp(const QString &clave);
    int EliminarCatTipoRelacionEmp(const QString &clave, const QString &nombre);
    int EliminarCatMonedaEmp(const QString &clave);
    int EliminarCatFraccionAranEmp(const QString &clave);
    int EliminarCatUnidadAdEmp(const QString &clave);
    int EliminarCatCPClaveUnidadPesoEmp(const QString &clave);
    int EliminarCatCPCveProdServEmp(const QString &clave);
    int EliminarCatCPCveProdSTCCEmp(const QString &clave);
    int EliminarCatCPClaveUnidadEmp(const QString &clave);
    int EliminarCatCPConfigAutoEmp(const QString &clave);
    int EliminarCatCPMatPeligrosoEmp(const QString &clave);
    int EliminarCatCPSubtipoRemEmp(const QString &clave);
    int EliminarCatCPTipoPermisoEmp(const QString &clave);
    // The company's units of measure: remove them all, add one by name.
    int EliminarUniMedEmp();
    int AltaUnidadesMedEmp(const QString &nomUnidadMed);

    // --- Freight records (TfuncMaestrosFletes.cpp) ---
    int AltaCamiones(int idEmpresa, int idSucursal, const QString &tipoCamion, int numCamion, const QString &clave,
                     const QString &descripcion, const QString &marca, const QString &modelo, const QString &motor,
                     const QString &rfv, const QString &placas, qv::Currency capacidadMax, qv::Currency limiteCarga,
                     const QDateTime &fechaRegistro);
    int ModCamiones(int idCamion, const QString &clave, const QString &descripcion, const QString &marca,
                    const QString &modelo, const QString &motor, const QString &rfv, const QString &placas,
                    qv::Currency capacidadMax, qv::Currency limiteCarga);
    int AltaCamionChofer(int idCamion, int idChofer, const QDateTime &fecha);
    int AltaCamionPermisionarioChofer(int idCamion, int idPermisionario, int idChofer, const QDateTime &fecha,
                                      const QString &usuario);
    struct Chofer {
        int idChofer = 0, idCamion = 0, numChofer = 0;
        QString paterno, materno, nombre, nomChofer, tipoChofer, tipoPersona, rfc, domicilio, numExterior,
            numInterior, colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais, telefono1, telefono2, telefono3, email;
        QDateTime fechaRegistro;
        QString usuario;
    };
    int AltaChoferes(int idEmpresa, int idSucursal, const Chofer &chofer);
    int ModChoferes(const Chofer &chofer);
    int AltaPermisionarios(int numPermisionario, const QString &cvePermisionario, const QString &tipoPersona,
                           const QString &rfc, const QString &paterno, const QString &materno, const QString &nombre,
                           const QString &nomPermisionario, qv::Currency porcComision, const QDateTime &fecha);
    int AltaCiudades(int idEstado, int numCiudad, const QString &cveCiudad, const QString &nomCiudad,
                     const QString &grupo, qv::Currency kms, const QDateTime &fecha);
    // cambio: "NUMERO", "CLAVE", "NOMBRE", "GRUPO", "KMS" or "ESTADO".
    int ModCiudades(int idCiudad, int idEstado, int numCiudad, const QString &cveCiudad, const QString &nomCiudad,
                    const QString &grupo, qv::Currency kms, const QString &cambio);
    int AltaFraccionClase(int numFraccion, int numClase, const QString &cveFraccion, const QString &descFraccion);
    int ModFracciones(int idFraccion, int numFraccion, int numClase, const QString &cveFraccion,
                      const QString &descFraccion);
    int AltaTiposRecEntrega(const QString &tipoRecoleccion, int numRecoleccion, const QString &recoleccion,
                            const QDateTime &fecha);
    int ModTipoRecEntrega(int idRecoleccion, int numRecEntrega, const QString &nomRecEntrega);
    int AltaTarifaRecEntrega(int idRecoleccion, qv::Currency limiteInferior, qv::Currency tarifa,
                             const QDateTime &fecha);
    int AltaTarifaClaseCiudad(int idCiudad, int numClase, qv::Currency tarifa, const QDateTime &fecha);
    int AltaInformeCarga(int idPermisionario, int idCamion, int idChofer, int numInforme, int idOrigen,
                         int idDestino, const QDateTime &fecha);
    int AltaInformeCargaDetalle(int idInforme, int idFactura);
    // Removes the report's lines; 1.
    int EliminaInformeCargaDetalles(int idInformeCarga);
    // Any company or branch; 0 when none.
    int IDInformeCargaPorNum(int numInforme);
    int AltaLiquidacionCamiones(int idEmpresa, int idSucursal, const QString &tipoLiquidacion, int idCamion,
                                int idVendedor, int numLiquidacion, qv::Currency lecturaInicial,
                                qv::Currency lecturaFinal, const QDateTime &fecha, const QString &usuario,
                                int idProducto, int idCuentaContable);
    int AltaLiquidacionCamionesReg(int idLiquidacion, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                                   const QString &tipoRegistro, const QString &formaPago,
                                   qv::Currency cantidadPagada, int idRemision, const QString &usuario);
    // ===== End of Maestros ================================================

    // ===== Empresas: the company record, its folio and stamping settings,
    // ===== branches, users' allowed series and branches, units of measure
    // (TfuncEmpresas.cpp)  Each returns the procedure's code: > 0 the id.
    // The company record as the company window sends it.  The CSD key
    // password arrives enciphered (EncriptaTexto), never in clear.
    struct DatosEmpresa {
        int numEmpresa = 0;
        QString claveEmpresa, razonSocial, rfcEmpresa, curpEmpresa, oficinaFederalHacienda, regEstatal, municipio,
            expInfonavit, regPatronalIMSS, representanteLegal, rfcRepresentante, calle, numExterior, numInterior,
            entreCalle1, entreCalle2, colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais, telefono1, telefono2, telefono3, email, tipoPersona;
        QString zonaEconomica = QStringLiteral("B");
        int idGiro = 0, idSubgiro = 0, idRegimen = 0;
        QString descripcionGiro, seudonimo;
        QDateTime fechaInicio;
        bool tieneRetenciones = false;
        qv::Currency porcentajeIVA, porcentajeRetIVA, porcentajeRetISR;
        QString bdNomina;
        int idEmpresaNomina = 0;
        bool tieneSucursales = false;
        QString nomReporteFac, nomReporteRem, nomReporteRec, delegacion, referenciaDir;
        int numAprobacion = 0, ejercicioAprobacion = 0, folioInicial = 0, folioFinal = 0;
        QString nomArchivoLogo, nomRepFacElec, nomArchivoCSD, serie, servidorCorreo, puertoCorreo;
        bool correoSSL = false;
        QString usuarioCorreo, passCorreo;
        qv::Currency diasPago, porcInteres;
        QString tipoRecibo;
        bool reciboCon = false;
        QString orientacionCtes;
        qv::Currency cantidadTolerancia;
        bool preguntarSaldarFac = false, gravaIEPS = false;
        QString numProveedor, claveCSD;
    };
    // -600 name taken, -604 number taken, -601 to -603 a step that failed.
    int AltaEmpresas(const DatosEmpresa &empresa);
    // The company's id when changed; MensajeError stays empty.
    int ModEmpresas(int idEmpresa, const DatosEmpresa &empresa);
    // The current company's certificate file and enciphered key password.
    int ModEmpresaCSD(const QString &nomArchivoCSD, const QString &claveCSD);
    // A folio and stamping settings row.  -378: the first folio is above the
    // last one (refused).
    struct FolioEmpresa {
        int idEmpresa = 0;
        QString tipoComprobante, nomComprobante;
        int numAprobacion = 0, ejercicioAprobacion = 0, folioInicial = 0, folioFinal = 0;
        QString serie;
        QDateTime fecha;
        bool activo = true;
        QString usuario, nomArchivoRAVE, nomArchivoCBB;
        QDateTime fechaInicio, fechaFinal;
        QString addenda, version, usuarioFel, passFel, nomCedula;
        int idPac = 0;
    };
    int AltaEmpresasFolios(const FolioEmpresa &folio);
    int ModEmpresasFolios(int idEmpresaFolio, const FolioEmpresa &folio);
    struct DatosSucursal {
        int numSucursal = 0;
        QString claveSucursal, razonSocial, calle, numExterior, numInterior, entreCalle1, entreCalle2, colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais, telefono1, telefono2, telefono3, email;
    };
    // -170 number taken, -171 name taken (within the company).
    int AltaSucursales(int idEmpresa, const DatosSucursal &sucursal, const QDateTime &fechaRegistro);
    int ModSucursales(int idSucursal, const DatosSucursal &sucursal);
    // A program login (the salesman window's): the password is stored as a
    // salted hash, never as typed.  MensajeError stays empty.
    int AltaUsuariosConta(const QString &nomUsuario, const QString &password, bool esAdmon, bool esContador,
                          bool esDirector, bool esUsuario, int idEmpresa, int idSucursal, int idCliente,
                          int numUsuario, int idTipoUsuario, int idNivel, int idUsuarioCliente, int idVendedor);
    // One allowed "Serie", "Sucursal" or "Modulo" of a user.
    int AltaUsuariosConfig(int idUsuario, const QString &nomConfig, int idDocumento, const QString &documento);
    // ===== End of Empresas

    // ===================================================================== Enlaces
    // --- Company mail account and connection records (TfuncEnlaces.cpp) ----
    // The mail account of the current company ("stpAltaEmpresaCorreo;1"); the
    // password arrives enciphered by the caller (EncriptaTexto).  > 0 saved.
    int AltaEmpresaCorreo(const QString &nombre, const QString &direccionCorreo, const QString &correoCopia,
                          const QString &usuarioCorreo, const QString &passCorreo, const QString &hostSMTP,
                          int puertoSMTP, const QString &hostPOP3, int puertoPOP3, const QString &formatoAsunto,
                          const QString &formatoMensaje, bool sslOptions);
    // Replaces the subject and body templates of the current company's account; 1.
    int ActualizaFormatoCorreoEmpresa(const QString &asunto, const QString &mensaje);
    // The connection records.  The SQL or Access password is given as typed
    // and stored enciphered (PasswordConexion gives it back).  > 0 the
    // record's id; the codes and texts of each procedure otherwise.
    int AltaEmpresasConSecun(int idEmpresaConSec, int numConSec, const QString &claveConSec,
                             const QString &servidorConSec, const QString &bdConSec, const QString &usuarioConSec,
                             const QString &passwordConSec, int idEmpresa2, int idSucursal2);
    int AltaEmpresaLigada(const QString &nomEmpresa, const QString &cveEmpresa, const QString &servidor,
                          const QString &baseDatos, const QString &usuarioBD, const QString &passwordBD,
                          int idEmpresaLigada);
    int AltaEmpresasSucNominas(int idEmpresa, int idSucursal, const QString &servidorNom, const QString &bdNomina,
                               const QString &usuarioNom, const QString &passwordNom, int idEmpresaNom,
                               int idSucursalNom, const QString &usuario);
    int AltaEmpresasConnADO(int idEmpresa, const QString &usuarioADO, const QString &passwordADO,
                            const QString &dataSourceADO, const QString &modeADO);
    // The password of a stored connection record, deciphered.  A record kept
    // from before passwords were enciphered gives its text as it is.
    QString PasswordConexion(const QString &almacenado) const;

    // --- Mail sending (TfuncEnlacesCorreo.cpp) --------------------------------
    // The central mail-provider row of a provider key ("GMAIL"): false with
    // every output cleared when there is none.
    bool BuscaServidorCorreo(const QString &servidorCorreo, QString &servidorSMTP, QString &servidorPOP3,
                             int &puertoSMTP, int &puertoPOP3, int &puertoTLSSMTP, int &puertoTLSPOP3,
                             bool &cifradoSSLPOP3, bool &cifradoTLSPOP3, bool &cifradoSSLSMTP, bool &cifradoTLSSMTP,
                             bool &autentificacionSMTP);
    // The provider key of a sender: between the "@" and the next ".", trimmed
    // and upper-cased; empty without a "." after the "@".
    static QString ClaveServidorCorreo(const QString &direccion);
    // The 26-field parameter line of the external mailer, each field followed by "%".
    QString ArmaParametrosCorreo(const QString &nombre, const QString &direccion, const QString &usuario,
                                 const QString &password, const QString &host, int puerto, const QString &asunto,
                                 const QString &cuerpo, const QString &para, const QString &cc, const QString &cco,
                                 const QString &adjunto1, const QString &adjunto2, bool ssl);
    // Starts the external mailer (setting MAILER_PROGRAM, default "EnviarCorreo"
    // beside the program) when it exists, handing it the parameter line on
    // its standard input, never on its command line (which every user of the
    // machine can read).  False with the reason in MensajeError otherwise.
    bool IniciaEnviarCorreo(const QString &parametros);
    // Sends the mail itself over SMTP (LOGIN; implicit TLS, STARTTLS or clear
    // as the provider row or the SSL switch says; TLS 1.2 or newer; 10-second
    // connect time-out).  `password` is the stored (enciphered) mail password.
    // The outcome text is left in MensajeError.
    bool EnviaCorreo(const QString &nombre, const QString &direccion, const QString &usuario,
                     const QString &password, const QString &host, int puerto, const QString &asunto,
                     const QString &cuerpo, const QString &para, const QString &cc, const QString &cco,
                     const QString &adjunto1, const QString &adjunto2, bool ssl);

    // --- Nómina import (TfuncEnlacesNominas.cpp) -------------------------------
    // Copies the authorised periods of a month from the nómina database of the
    // login state into the company's nómina register (salaried when the kind
    // is "ASALARIADOS", assimilated income otherwise), and brings changed
    // totals up to date.  Problems are left in MensajeError; a nómina
    // database that cannot be reached raises DbError.
    void ImportaNominasMes(int ejercicio, int mes, int idEmpresaNomina, const QString &tipoNomina);
    // ===================================================================== (end of Enlaces)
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
    // ===== Documentos: caja chica e impuestos =====
    // Petty cash, driver settlements, cheque expenses, non-deductible expense
    // types (TfuncCajaChica.cpp); federal taxes, their payments and posting,
    // provisional-payment declarations (TfuncImpuestos.cpp).  Each procedure
    // runs in one transaction: a result of 0 or less leaves nothing written.

    // --- Petty cash and expenses (TfuncCajaChica.cpp) ---------------------------
    // The amounts of a petty-cash or expense header, in the procedures' order.
    struct ImportesCaja {
        qv::Currency importe, importeDescto, subtotal, iva, subtotalAntRet, retIVA, retISR, total, ieps;
    };
    // A petty-cash reimbursement (supplier) or driver settlement (driver): the
    // new id; a number of 0 takes the next one of the month (of the driver).
    int AltaCajaChica(int idEmpresa, int idSucursal, int numCajaChica, int idProveedor, const QDateTime &fecha,
                      const ImportesCaja &importes);
    int AltaCajaLiq(int idEmpresa, int idSucursal, int numCajaChica, int idChofer, const QDateTime &fecha,
                    const ImportesCaja &importes);
    // One receipt line of a petty-cash document or of a cheque expense
    // (`idDocumento`: the petty cash or the expense; `numFactura`: the
    // receipt's number).  `esFactura` goes to petty cash, `idTipoGastoND` to
    // expenses.
    struct ComprobanteGasto {
        int idDocumento = 0, numFactura = 0;
        QString descripcion;
        qv::Currency importe, importeDescto, subtotal, porcentajeIVA, iva, subtotalAntRet;
        bool tieneRetenciones = false;
        qv::Currency porcentajeRetIVA, porcentajeRetISR, retIVA, retISR, total;
        int idRFC = 0, idCuentaContable = 0, idCuentaIVA = 0, idCuentaRetIVA = 0, idCuentaRetISR = 0;
        double porcIEPS = 0;
        qv::Currency ieps;
        QString serie, uuid;
        bool esFactura = false;
        int idTipoGastoND = 0;
    };
    int AltaCajaChicaDetalle(const ComprobanteGasto &c);
    int AltaGastosDetalle(const ComprobanteGasto &c);
    // The expense paid by a cheque: the new id; -221 when the cheque has one.
    int AltaGastos(int idEmpresa, int idSucursal, int numGasto, const QDateTime &fecha, const ImportesCaja &importes,
                   int idCheque, const QString &tipoDocumento, int idDocumento);
    // A payment row of a petty-cash document; never above its balance.
    int AltaCajaChicaRegistro(int idCajaChica, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                              const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                              qv::Currency saldoaPagar, qv::Currency saldoAnterior, qv::Currency saldoNuevo,
                              int idCheque, int idFichaDeposito, int idDocumento);
    // "FECHA", "NUMERO", "TOTAL" (answers the document's movement number) or
    // "TOTALES" (the lines must add up to the total).
    int ModCajaChica(int idCajaChica, const QString &cambio, int numCaja, const QDateTime &fecha, qv::Currency totalCaja);
    int AltaTipoGastoND(const QString &tipoGastoND);
    // Attach a CFDI's UUID to a saved receipt line, replacing whatever it
    // had; false with MensajeError when the write was refused.
    bool ActualizaUUIDGastoDetalle(int idGasto, int idGastoDetalle, const QString &uuid);
    bool ActualizaUUIDCajaChicaDetalle(int idCajaChica, int idCajaChicaDetalle, const QString &uuid);
    // The document with its lines, rows and ledger lines; -239 once paid.
    int EliminarCajaChica(int idCajaChica);
    // One receipt line with its ledger lines.
    int EliminarCajaChicaDet(int idCajaChica, int idCajaChicaDet);

    // --- Taxes and declarations (TfuncImpuestos.cpp) ----------------------------
    // A federal tax of one period, in the procedure's order.
    struct Impuesto {
        int idEmpresa = 0, idSucursal = 0, idTipoImpuesto = 0, ejercicio = 0, mes = 0;
        QString tipoDeclaracion = QStringLiteral("Normal");
        int numDeclaracion = 0;
        QDateTime fechaPago = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        QString numOperacion;
        int idBanco = 0;
        qv::Currency totalImpuesto, actualizacion, recargos, totalContribuciones, cantidadPagada;
        QString estadoRegistro = QStringLiteral("Activo"), formaPago;
        qv::Currency impuesto, ivaAFavor, ivaACargo, pagoAnt;
        QDateTime fechaPagoAnt = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        QString numOperacionAnt;
        qv::Currency impACargo, total, subsidio, compensacionISR, compensacionIDE, activoPagSis, ivaAcredSis,
            activoPagDec, ivaAcredDec;
        QString lineaCaptura;
    };
    // The tax's id (the same period and declaration written again updates it
    // while it has no payments, -184 after).
    int AltaImpuesto(const Impuesto &i);
    int AltaImpuestoRegistro(int idImpuesto, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                             const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                             int idCheque, int idFichaDeposito, int idTarjetaCredito);
    // Posts the cargos of a tax paid by a cheque under the operation's
    // movement (the bank's abono is the caller's).
    int AltaImpuestoConta(int idImpuesto, int idCheque, qv::Currency cantidadPagada, const QDateTime &fecha,
                          int numMovimiento, const QString &tipoPoliza, int numPoliza);
    // The cheque that paid the whole tax, or 0.
    int IDChequePagoImpuesto(int idImpuesto);
    int EliminarImpuesto(int idImpuesto);
    // A month's declaration (id 0: new): its id; the text stays empty on success.
    struct Declaracion {
        int idDeclaracion = 0, idDecCatalogo = 0, idEmpresa = 0, idSucursal = 0, ejercicio = 0, mes = 0;
        QString tipoDeclaracion = QStringLiteral("Normal");
        qv::Currency cantidadPagar;
        QDateTime fechaPago = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        QString numOperacion;
        QDateTime fechaPagoAnt = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        QString numOperacionAnt;
        qv::Currency cantidadPagarAnt;
        bool autorizado = false, autorizaCP = false;
        QString lineaCaptura;
    };
    int AltaDeclaraciones(const Declaracion &d);
    int AltaDeclaracionesDet(int idDeclaracion, int orden, const QString &nomConcepto, int idConcepto,
                             qv::Currency importe);
    // ===== End of Documentos: caja chica e impuestos =====

    // ===== Documentos: agencia — travel-agency purchases (TfuncAgencia.cpp).
    // Each procedure runs in one transaction: a result of 0 or less leaves
    // nothing written, ledger lines included.  MensajeError takes the code's
    // text, or the default text for any other result.
    struct Compra {
        int idEmpresa = 0, idSucursal = 0;
        QString serie;
        int idProveedor = 0, idCliente = 0;
        qv::Currency importe, importeDescto, subtotal, iva, subtotalAntRet, retIVA, retISR, totalPagar;
        QString totalPagarLetra;
        qv::Currency porcentajeIVA, porcentajeRetIVA, porcentajeRetISR;
        int idMoneda = 0;
        qv::Currency tipoCambio, fluctuacion;
    };
    // The new purchase id; a number of 0 takes the next of the series.
    int AltaCompras(int numCompra, const Compra &compra);
    // tipoDocumento: "Factura", "Recibo" or "Cotizacion".
    int AltaComprasDet(int idCompra, int idDocumento, const QString &tipoDocumento);
    // The purchase's ledger lines under the given movement number.
    int AltaComprasConta(int idCompra, int idFactura, int numMovimiento);
    // The sale document (one of the two ids is 0) to the customer's debtor subaccount.
    int AltaComprasContaRecFac(int idFactura, int idRecibo);
    // The cheque that pays agency purchases.
    int AltaComprasContaPago(int idCheque);
    int EliminarCompra(int idCompra);
    int EliminarCompraDet(int idCompra, int idCompraDet);
    int AltaArchivosComp(const QString &tipoArchivo, const QString &numFactura, const QString &numNota,
                         const QString &sucursal, const QDateTime &fecha, const QString &nomCompleto,
                         const QString &rfc, qv::Currency importe, const QString &tipoPeriodo, int ejercicio,
                         int mesIni, int mesFin, const QDateTime &fechaRep);
    // The purchase of a number among its supplier invoices (any company); 0 when none.
    int IDCompraPorNum(int numCompra);
    // The purchase branch by key and name (both when both are given), by key
    // alone, or by name alone (an empty name included); 0 when none.
    int IDSucursalCompra(const QString &clave, const QString &nombre);
    // ===== End of Documentos: agencia =====
    // ===== Documentos: activos y prestamos =====
    // Fixed assets and loans (TfuncActivos*.cpp).  Each procedure runs in one
    // transaction: a result of 0 or less leaves nothing written.  They post
    // nothing themselves: their windows post the operation's ledger lines.
    // An asset with its identification and property data, in the order the
    // registration takes them.
    struct Activo {
        int idTipoActivo = 0, numActivo = 0;
        QString tipoUso, modelo, marca;
        int ejercicio = 0;  // 0 for land and buildings
        QString serie, descripcion;
        int idActivoDetalle = 0, idCuentaContable = 0;
        QString usuario;
        int idAcreedor = 0, idBancoCuenta = 0;
        QString calle, numExterior, numInterior, colonia;
        int codigoPostal = 0;
        QString localidad, estado, pais = QStringLiteral("México");
        qv::Currency terrenoMts2, construccionMts2;
        int numRegistro = 0, numLibro = 0, numFolio = 0, numEscritura = 0;
        QDate fechaSeccPropiedad;  // kept without its time of day
        int numNotaria = 0;
        qv::Currency valorComercial;
        QDateTime fechaUtilizacion;
    };
    // The new asset's id; -300 to -306 refused.
    int AltaActivos(const Activo &a);
    // Rewrites the identification and property data of the asset bought with
    // the invoice (type, number, account, creditor and value stay).
    int ModActivos(int idFactura, const Activo &a);
    // How a cheque paying a financed asset splits.
    int AltaChequeFinActivo(int idCheque, int idFactura, qv::Currency valorActivo, qv::Currency capitalFin,
                            qv::Currency anticipos, qv::Currency capital, qv::Currency intereses,
                            qv::Currency comisiones, qv::Currency moras, qv::Currency iva, qv::Currency otros);
    // A loan header of the current company and branch: its id; -320 number
    // taken, -321 amount not above 0.
    int AltaPrestamo(const QString &tipoPrestamo, const QString &tipoDocumento, int idCuentaContable, int numPrestamo,
                     const QDateTime &fecha, const QString &tipoPlazo, const QString &tipoInteres,
                     qv::Currency porcentajeInteres, int cantidadPagos, qv::Currency importePrestamo,
                     qv::Currency totalPagar, qv::Currency porcentajeIVA, const QDateTime &fechaVencimiento,
                     int idPrestamoAnt, int idFicha, int idCuentaPrestamo);
    // A payment of a loan; the capital amortised never exceeds the loan.
    int AltaPrestamoRegistro(int idPrestamo, int numPago, const QDateTime &fechaRegistro,
                             const QString &estadoRegistro, const QString &tipoRegistro, const QString &formaPago,
                             qv::Currency amortCapital, qv::Currency interes, qv::Currency ivaInt,
                             qv::Currency moratorios, qv::Currency ivaMoratorios, qv::Currency otros,
                             qv::Currency ivaOtros, qv::Currency cantidadPagada, qv::Currency porcentajeIVA,
                             int idCheque, int idFichaDeposito, const QString &usuario);
    // The monthly statement of a bank credit line.
    struct PrestamoDetalle {
        int idPrestamo = 0, numPoliza = 0;
        qv::Currency limCredito;
        QDateTime fechaLimite, fechaCorte;
        qv::Currency prestamoIni, capital, intereses, comisiones, iva, credUtilizado, masComisiones, compras;
        int idPoliza = 0, idFicha = 0, idCheque = 0, ejercicio = 0, mes = 0;
        qv::Currency capitalN[9];  // pCapital1 to pCapital9
    };
    int AltaPrestamoDet(const PrestamoDetalle &d);
    // A movement ("Retiro" or "Depósito") of a loan between the current
    // company and a linked one; a journal-entry number of 0 takes the next.
    int AltaPresEntreEmp(int idEmpresaLigada, const QString &tipoMov, int numPoliza, int idCheque, int idFicha,
                         int idDeudorDiv, int idDeudorDivReg, int idFichaEmpLiga, int idChequeEmpLiga,
                         int idAcreedDivEmpLiga, int idAcreedDivRegEmpLiga, const QDateTime &fecha);
    // The straight-line book depreciation of the current company's fixed
    // assets for months of a year, posted and recorded per asset and month,
    // replacing an earlier run of those months: > 0 done, -5 a parameter
    // empty, below 1 refused.  `idEmpresa` is not used: the procedure always
    // receives the current company.  MensajeError holds the mapped text also
    // after a success.
    int GenerarPolDepActivos(int idEmpresa, int ejercicio, int mesIni, int mesFin);
    // Returns 1.
    int ActualizaTotalPrestamo(int idPrestamo, qv::Currency totalPagar);
    int EliminarPrestamoDetalle(int idPrestamo, int idPrestamoDet);
    // ===== End of Documentos: activos y prestamos =====

    // ===== Ventanas: cuentas (TfuncVentanasCuentas.cpp) =====
    // Deactivates ("Inactivo") or reactivates ("Activo") an account of the
    // company chart: the account's id, or -841 when an account with ledger
    // movements is to be deactivated (text in MensajeError).
    int EstadoCuentas(int idCuentaContable, const QString &estado);
    // ===== End of Ventanas: cuentas =====

    // ===== Recibos de pago: guardado y cancelación (TfuncRecibosPago.cpp) =====
    // Cancels a payment receipt in the books as one unit of work: the receipt
    // is cancelled, every invoice it paid owes again what it took off (its
    // register rows are cancelled and the balance worked out again), the
    // journal movements of its deposit vouchers are reversed under a new
    // movement, and its vouchers leave their deposits and bank statements.
    // > 0 done; -700 not a customer's receipt, -702 already cancelled,
    // -703 not a payment receipt, -704 a later payment of a paid invoice,
    // -705 not written; the text in MensajeError.
    int CancelarComplementoPago(int idFactura);
    // ===== End of Recibos de pago =====
    // ===== Pedidos del punto de venta (TfuncPedidos.cpp) =====
    // Opens the invoice window for an order of the point-of-sale database:
    // the CFDI 4.0 window in pesos for services when the company issues
    // "Factura CFD", otherwise the printed-barcode invoice window; the window
    // loads the order's lines when numPedido is above 0 and the customer when
    // numClientePedido is above 0.  Returns at once: the window runs by itself
    // and brings the main menu back when it closes.
    void AbreFacturaPedido(int numPedido, int numClientePedido);
    // Opens a module window by class name: caption suffix and mode fields as
    // the main menu sets them, the main menu hidden while it is open.  This
    // library cannot reach the windows; the library that holds them installs
    // the opener.  Unset, AbreFacturaPedido leaves a message in MensajeError.
    using AbridorVentana =
        std::function<void(const QString &clase, const QString &titulo, const QVariantMap &modos)>;
    static AbridorVentana &AbreVentana();
    // ===== End of Pedidos del punto de venta =====
    // ===== Contabilidad: partidas en lote (TfuncContabilidadPartidas.cpp; the
    // invoice lines in TfuncFacturas.cpp) =====
    // One line of a movement posted together with the others of its movement.
    struct PartidaContable {
        QString tipoMovimiento;  // "Cargo" or "Abono"
        int idCuentaContable = 0;
        qv::Currency importe, porcIVA;
        qv::Rate tipoCambio;
    };
    // Posts the lines of one movement of a document in a few statements
    // (stpAltaContabilidadPartidas), each line as AltaContabilidad would with
    // the other columns neutral.  The number of lines posted; or the single
    // posting's refusal code (-400 to -404, text in MensajeError), nothing
    // written, and the refused line's number (from 1) in `partidaRechazada`.
    int AltaContabilidadPartidas(int idEmpresa, int numMovimiento, int idDocumento, const QString &documento,
                                 const QString &tipoPoliza, int numPoliza, const QDateTime &fecha, int ejercicio,
                                 int mes, int idRFC, const QString &descripcion,
                                 const std::vector<PartidaContable> &partidas, int *partidaRechazada = nullptr);
    // A line of an electronic invoice saved together with the others of its
    // invoice; with `redaccion` its wording product is made first (as
    // AltaProductos would) and the line takes it.
    struct LineaFacturaElec {
        FacturaDetalle detalle;
        bool redaccion = false;
        Producto producto;
    };
    struct IdsLineaFactura {
        int idProducto = 0, idFacturaDetalle = 0;
    };
    // Saves the lines of an invoice in a few statements
    // (stpAltaFacturaDetallesElec), each as AltaFacturaDetalleElec would.  The
    // number of lines saved with their ids in order in `ids`; or, nothing
    // written, -173 (a wording product refused) or -133 (a line refused) with
    // the text in MensajeError and the refused line's number (from 1) in
    // `lineaRechazada`.
    int AltaFacturaDetallesElec(int idFactura, const std::vector<LineaFacturaElec> &lineas,
                                std::vector<IdsLineaFactura> &ids, int *lineaRechazada = nullptr);
    // ===== End of Contabilidad: partidas en lote =====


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
