#pragma once

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

// The named read queries of the firm database: one query per question the
// windows and the business-function library ask again and again (a customer
// by id, the highest invoice number, the lines of a deposit...).
//
// Every query runs on the business connection of dbmAdministrativo, so it
// always reads the database that connection points at.  A caller closes the
// query, binds every parameter by name ("pIDEmpresa"...), opens it, reads the
// first row (a NULL key column means "not found"; a NumMax query gives one
// row whose column is NULL when nothing is stored yet) and closes it again.
// The queries are shared: nothing is kept between two uses.
class Tqry {
public:
    Tqry();
    Tqry(const Tqry &) = delete;
    Tqry &operator=(const Tqry &) = delete;

private:
    qv::db::Connection &cnn_;

public:
    // --- Companies, branches, users and small catalogues -------------------
    // The issuer's part of a document header's snapshot: the company's and
    // the branch's name and address in one read (the branch's columns NULL
    // when it is not the company's).
    qv::db::Query EmisorDocumento{cnn_};
    qv::db::Query EmpresasporID{cnn_};
    qv::db::Query SucursalesporID{cnn_};
    qv::db::Query UsuariosporReg{cnn_};
    qv::db::Query UsuariosporCorp{cnn_};
    qv::db::Query EmpresasFolios{cnn_};
    qv::db::Query EmpresasCorreo{cnn_};
    qv::db::Query PACsporID{cnn_};
    qv::db::Query Monedas{cnn_};
    qv::db::Query MetodosPago{cnn_};
    qv::db::Query UnidadesMed{cnn_};
    qv::db::Query UnidadesMedEmp{cnn_};
    qv::db::Query TipoOperacion{cnn_};
    // Clears one filter flag of the company's accounts; its text is set by
    // EjecutaUpdateFiltro, never by the caller.
    qv::db::Query UpdateFiltro{cnn_};
    qv::db::Query ProductosMod{cnn_};

    // --- Customers, suppliers, salesmen, RFC and products --------------------
    qv::db::Query ClientesTotReg{cnn_};
    qv::db::Query ClientesporID{cnn_};
    qv::db::Query ProveedoresporID{cnn_};
    qv::db::Query VendedoresporID{cnn_};
    qv::db::Query ProveedoresporNum{cnn_};
    qv::db::Query VendedoresporNum{cnn_};
    qv::db::Query VendedoresporNom{cnn_};
    qv::db::Query RFC{cnn_};
    qv::db::Query ClientesporNum{cnn_};
    qv::db::Query ProveedoresTotReg{cnn_};
    qv::db::Query UltCompraCte{cnn_};
    qv::db::Query ProveedoresporRFC{cnn_};
    qv::db::Query ProductosporNum{cnn_};
    qv::db::Query RFCList{cnn_};
    qv::db::Query ProductosporID{cnn_};
    // The subaccounts of a major account, each with its newest product-account
    // record by date (price and date NULL when it has none).
    qv::db::Query ProductosCtas{cnn_};
    qv::db::Query ClientesporRFC{cnn_};
    qv::db::Query ClientesporNom{cnn_};
    qv::db::Query ProveedoresporNom{cnn_};
    qv::db::Query ProductosporNom{cnn_};
    qv::db::Query ClientesList{cnn_};
    qv::db::Query ProveedoresList{cnn_};
    qv::db::Query RFCporID{cnn_};
    qv::db::Query ComisionesPend{cnn_};
    qv::db::Query ComisionesporNum{cnn_};
    qv::db::Query ClientesMetPago{cnn_};
    qv::db::Query ProvListporTipoProv{cnn_};

    // --- Customer invoices and notes --------------------------------------------
    qv::db::Query FacturasCteNum{cnn_};
    qv::db::Query FacturasDet{cnn_};
    qv::db::Query FacturasCte{cnn_};
    qv::db::Query FacturasporID{cnn_};
    qv::db::Query NotasDet{cnn_};
    qv::db::Query FacturasReg{cnn_};
    qv::db::Query FacturasCompl{cnn_};
    qv::db::Query TasasIVAFac{cnn_};
    qv::db::Query TasasIEPSFac{cnn_};
    qv::db::Query TasasIVANota{cnn_};
    qv::db::Query FacCteNumComp{cnn_};
    qv::db::Query FacArrendamiento{cnn_};
    qv::db::Query FacCteNumCElec{cnn_};
    qv::db::Query NotaCteNum{cnn_};
    qv::db::Query NotaCompl{cnn_};
    qv::db::Query FacDetalle{cnn_};
    qv::db::Query FacNotariosInm{cnn_};
    qv::db::Query FacNotariosEnaj{cnn_};
    qv::db::Query FacNotariosAdq{cnn_};
    qv::db::Query FacNotarios{cnn_};
    qv::db::Query Notas{cnn_};
    qv::db::Query FacComplPago{cnn_};

    // --- Remissions, receipts, quotations, pre-invoices and purchases -------
    qv::db::Query FacturasProvPend{cnn_};
    qv::db::Query FacturasProvNum{cnn_};
    // A supplier invoice of the company by its UUID (pUUID trimmed and
    // upper-cased), compared as upper(trim(uuid)) on its lookup index, so a
    // UUID stored in lower case or with blanks is found too.
    qv::db::Query FacturasProvporUUID{cnn_};
    qv::db::Query RemisionesCteNum{cnn_};
    qv::db::Query RemisionesDet{cnn_};
    qv::db::Query RecibosCteNum{cnn_};
    qv::db::Query RecibosDet{cnn_};
    qv::db::Query UltRecibo{cnn_};
    qv::db::Query UltRemision{cnn_};
    qv::db::Query FacturasProv{cnn_};
    qv::db::Query RecibosCte{cnn_};
    qv::db::Query RemisionesCte{cnn_};
    qv::db::Query RemisionesReg{cnn_};
    qv::db::Query ComprasRep{cnn_};
    qv::db::Query ComprasPendPago{cnn_};
    qv::db::Query ComprasporNum{cnn_};
    qv::db::Query FacturasProvNumComp{cnn_};
    qv::db::Query CotizacionesCompl{cnn_};
    qv::db::Query CotizacionesCteNum{cnn_};
    qv::db::Query CotizacionesDet{cnn_};
    qv::db::Query RecibosReg{cnn_};
    qv::db::Query FacturasProvID{cnn_};
    qv::db::Query PrefacturaporID{cnn_};

    // --- Banks, cheques, deposits, petty cash and advances --------------------
    qv::db::Query BancosList{cnn_};
    qv::db::Query BancosNomCta{cnn_};
    qv::db::Query ChequesNumMax{cnn_};
    qv::db::Query BancosID{cnn_};
    qv::db::Query DepositosList{cnn_};
    qv::db::Query CobranzasTipo{cnn_};
    qv::db::Query BancoCve{cnn_};
    qv::db::Query Depositos{cnn_};
    qv::db::Query DepositosFichas{cnn_};
    qv::db::Query UltFicha{cnn_};
    qv::db::Query BancosCtasporNum{cnn_};
    qv::db::Query CajaChicaporNum{cnn_};
    qv::db::Query CajaChicaDet{cnn_};
    qv::db::Query TranNumMax{cnn_};
    qv::db::Query Cheques{cnn_};
    qv::db::Query ChequeNum{cnn_};
    qv::db::Query TarjetaNumMax{cnn_};
    qv::db::Query ChequesporID{cnn_};
    qv::db::Query AnticiposporProv{cnn_};
    qv::db::Query ChequesConta{cnn_};
    qv::db::Query AnticiposDet{cnn_};
    // The cheque voucher; see the calculated fields below.
    qv::db::Query ChequesContaporID{cnn_};
    qv::db::Query ComprasPagosRep{cnn_};
    qv::db::Query ChequesCompporID{cnn_};
    qv::db::Query Cobranzas{cnn_};
    qv::db::Query FichasporID{cnn_};

    // --- Accounts, ledger lines, journal entries and taxes ---------------------
    qv::db::Query CuentaIVADoc{cnn_};
    qv::db::Query CtasContablesporID{cnn_};
    qv::db::Query CtasMuestraporID{cnn_};
    qv::db::Query SaldoCuenta{cnn_};
    qv::db::Query Nominas{cnn_};
    qv::db::Query Polizas{cnn_};
    qv::db::Query PolizasDet{cnn_};
    qv::db::Query Contabilidad{cnn_};
    qv::db::Query ContabilidadDep{cnn_};
    qv::db::Query PolizaDesc{cnn_};
    qv::db::Query SaldoCtaMay{cnn_};
    qv::db::Query CtaMayor{cnn_};
    qv::db::Query SubCuenta{cnn_};
    qv::db::Query CtaMayorNom{cnn_};
    qv::db::Query CuentasContablesSub{cnn_};
    qv::db::Query SubCuentaNom{cnn_};
    qv::db::Query SubCtasMuestra{cnn_};
    qv::db::Query CtasMuestraTitulo{cnn_};
    qv::db::Query SubCtasList{cnn_};
    qv::db::Query CtasContaTitulo{cnn_};
    qv::db::Query CtasMayorList{cnn_};
    qv::db::Query ContabilidadDoc{cnn_};
    qv::db::Query AcreedDivActivosMax{cnn_};
    qv::db::Query ImpuestosporID{cnn_};
    qv::db::Query contaTot{cnn_};
    qv::db::Query LineaCapConta{cnn_};
    qv::db::Query CuentasFlucID{cnn_};

    // --- Trucks, drivers, waybills and carta porte ---------------------------
    qv::db::Query CamionesporNum{cnn_};
    qv::db::Query CamionporID{cnn_};
    qv::db::Query ChoferesporID{cnn_};
    qv::db::Query ChoferesporNum{cnn_};
    qv::db::Query ChoferesporRFC{cnn_};
    qv::db::Query LiquidacionesRegporID{cnn_};
    qv::db::Query LiquidacionesporNum{cnn_};
    qv::db::Query FacComplTrans{cnn_};
    qv::db::Query FacturasTrans{cnn_};
    qv::db::Query FacDetTrans{cnn_};
    // The truck-load report lines; see the calculated field below.
    qv::db::Query InformeCargaDet{cnn_};
    qv::db::Query EmpresasTrans{cnn_};
    qv::db::Query CajaLiqChoferporNum{cnn_};
    qv::db::Query TransportesRem{cnn_};
    qv::db::Query TransportesDet{cnn_};
    qv::db::Query FacCartaPorte{cnn_};
    qv::db::Query FacCartaPorteAuto{cnn_};
    qv::db::Query FacCartaPorteMerc{cnn_};
    qv::db::Query CamionRemporID{cnn_};

    // --- Calculated fields of the current row ---------------------------------
    // ChequesContaporID: the cheque amount in words, "MIL DOSCIENTOS  PESOS
    // 5/100 $" (words, blank, currency, blank, cents without leading zero,
    // "/100 " and the currency symbol, all upper case).
    QString ChequesContaporIDtotalchequeletra();
    // ChequesContaporID: the cheque date as "5-Enero de 2024".
    QString ChequesContaporIDfechaletra() const;
    // ChequesContaporID: the payment's description (stpDescCheque).
    QString ChequesContaporIDdesccheque();
    // InformeCargaDet: the freight invoice's description (stpDescFacTrans).
    QString InformeCargaDetdescdetalle();

    // --- The account-filter reset ------------------------------------------------
    // The filter columns of "cuentas contables filtro" a window may clear.
    static const QStringList &ColumnasFiltro();
    // Sets the filter flag `columnaFiltro` to 0 on every account of the
    // company through UpdateFiltro.  The column must be one of
    // ColumnasFiltro() (any letter case); anything else is refused with a
    // DbError, so no text of the caller reaches the statement.  Returns the
    // number of rows changed.  With a major account, only that account and
    // its subaccounts are cleared (a window showing one major account's
    // tree leaves the flags of the others as they were).
    int EjecutaUpdateFiltro(const QString &columnaFiltro, int idEmpresa, int idCtaMayor = 0);

private:
    void preparaEmpresas();
    void preparaClientes();
    void preparaFacturas();
    void preparaDocumentos();
    void preparaBancos();
    void preparaContabilidad();
    void preparaTransportes();
    // A calculated field runs its own statement on the connection of the
    // query it belongs to, row after row of it: that query must hold its
    // whole result (on PostgreSQL a statement run meanwhile would drop the
    // rows still to come).  Refuses a query read row by row, on either
    // engine, so that a new calculated field on one shows at its first test.
    static void exigeLecturaEntera(const qv::db::Query &duena, const char *campo);
    QString descripcion(const qv::db::Query &duena, const char *campo, const char *procedimiento, const char *parametro,
                        qint64 id);
};

// The one instance, created at start-up after Tfunc.
extern Tqry *qry;
