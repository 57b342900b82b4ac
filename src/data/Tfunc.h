#pragma once

#include "data/TfuncWrappers.h"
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
    // Documents: receipts, remissions, pre-invoices, petty cash, taxes, assets.
#include "data/TfuncDocumentos.h.inc"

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
