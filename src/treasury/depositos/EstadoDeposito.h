#pragma once

// The voucher being captured in the deposit window, as its panels, its save
// and the collection journal read and write it: the header, the accounts
// found for the bank account, the document or amount being saved and the
// amount applied on each panel.  No widgets: the window keeps one and its
// helpers work on it, so they are tested without a window.
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "treasury/depositos/TiposCobranza.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace qv::depositos {

struct EstadoDeposito {
    // --- Header: the bank account and the deposit ("Rep. Cob").
    int IDCuentaBanco = 0;  // ledger subaccount of the bank account
    int IDCuentaFluctuacionBanco = 0;
    int IDMonedaBanco = 0;
    QString TipoMonedaBanco = QStringLiteral("Pesos");
    bool EsBancoFiscal = true;
    bool PermiteRecibosFiscal = false;
    int Ejercicio = 0, Mes = 0, Dia = 0;
    QDate FinMes, FechaFicha;
    int NumDeposito = 0, IDDeposito = 0;
    int NumFicha = 0, IDFicha = 0, IDFichaDetalle = 0;
    qv::Rate TipoCambio;
    qv::Currency ValorFicha, ValorFichaMN, SaldoFicha, SaldoFichaMN;
    QString TipoCobranza, ClaveCobranza;
    int IDCobranza = 0;
    // The collection types already read from the catalogue (vista_cobranzas,
    // the schema's own rows: no window writes them), by name; shared by the
    // copies of one state, so a run of many vouchers reads each type once.
    struct TipoLeido {
        int id = 0;
        QString tipo, clave;
    };
    std::shared_ptr<QHash<QString, TipoLeido>> TiposLeidos = std::make_shared<QHash<QString, TipoLeido>>();
    QString FormaPago = QStringLiteral("Ficha");
    qv::Currency PorcIVA;
    int NumMovimiento = 0, NumPoliza = 0;
    QString TipoPoliza = QStringLiteral("RC");
    QString DescripcionMovimiento;
    QString MensajeErrores;
    bool HayErrores = false;
    int IDFichaPaso3 = 0;  // the voucher already at save step 3 in this save
    int IDBancoCheque = 0;
    int IDRFCDocumento = 0;

    // --- Payment data of each collection type.
    DatosCobro CobroActual, CobroFacturas, CobroNotasCargo, CobroFactoraje, CobroRemisiones, CobroRecibos,
        CobroAnticipos, CobroAportacion, CobroInfonavit, CobroPrestamosTrab, CobroPagosOtros, CobroPrestamoBancario,
        CobroPrestamoExterno, CobroTraspaso, CobroDevProveedor, CobroDevDepGarantia, CobroOtrosIngresos,
        CobroDiferencia;

    // --- What each panel applies (the voucher balance subtracts all of them).
    qv::Currency TotalCobradoFacturas, TotalFluctFacturas, TotalPerdUtFacturas, TotalAnticipos, TotalCobradoNotas,
        TotalFluctNotas, TotalPerdUtNotas, TotalFactorajeMN, TotalFactorajeDlls, TotalRecibos, TotalRemisiones,
        TotalTraspaso, TotalAportacion, TotalInfonavit, TotalPrestamosTrab, TotalPagosOtros, TotalPagosOtrosDlls,
        TotalPrestamoBancario, TotalPrestamoExterno, TotalPrestamoExternoDlls, TotalDevProveedor, TotalDevDepGarantia,
        TotalOtrosIngresos, TotalGastosND, DiferenciaGastosND;

    // --- Fixed accounts, looked up when the window opens or the bank changes.
    int IDCtaIVACobrado = 0, IDCtaIVAPorCobrar = 0, IDCtaIVARecuperado = 0, IDCtaAnticiposImpuestos = 0,
        IDCtaOtrosIngresos = 0, IDCtaGastosND = 0, IDSubCtaGastosND = 0, IDCtaPerdidaCambiaria = 0,
        IDCtaGananciaCambiaria = 0, IDSubCtaPerdidaCambiaria = 0, IDSubCtaGananciaCambiaria = 0,
        IDCtaAnticipoClientesDolares = 0, IDSubCtaFluctAnticipoDolares = 0, IDCtaAnticipoClientes = 0;
    QString NomCtaAnticipoClientes;
    // The IVA subaccounts of the last document posted.
    int IDSubCtaIVAPorCobrar = 0, IDSubCtaIVACobrado = 0, IDSubCtaRetIVAAnticipos = 0, IDSubCtaRetIVARecuperado = 0;

    // --- The document being saved (filled by its saver before the journal).
    int IDFactura = 0, IDFacturaRegistro = 0, IDNota = 0, IDRemision = 0;
    int IDCliente = 0, IDCuentaCliente = 0, IDCuentaFluctCliente = 0;
    qv::Currency ImporteCobrado, ImporteDocumento, SaldoDocumento, IVADocumento, RetIVADocumento, FluctuacionDocumento,
        PerdidaUtilidadDocumento, ImporteComisionFact;
    QString NomCtaIVADocumento, NomCtaRetIVADocumento;
    // What the invoice saver already read of the invoice being saved (empty
    // when it did not): its IEPS and its salesman, so the journal and the
    // commission need not read them again per invoice.
    std::optional<qv::Currency> IEPSDocumento;
    std::optional<int> IDVendedorDocumento;
    bool EsEnDolares = false, SePagaEnPesos = true;
    qv::Rate TipoCambioFactura, TipoCambioNota;

    // --- Customer advances.
    int IDAnticipo = 0, IDSubCtaAnticipoCliente = 0, IDMonedaCliente = 0;
    qv::Currency ImporteAnticipo, FluctuacionDolares;

    // --- The collection types that are not customer documents.
    int IDCuentaTraspaso = 0, IDSubCtaAportacion = 0, IDSubCtaInfonavit = 0, IDSubCtaPrestamosTrab = 0,
        IDSubCtaPagosOtros = 0, IDDeudorDiverso = 0, IDSubCtaPrestamoBancario = 0, IDPrestamo = 0,
        IDPrestamoAnterior = 0, IDSubCtaPrestamoExterno = 0, IDAcreedorDiverso = 0, IDCuentaFluctAcreedor = 0,
        IDSubCtaDevProveedor = 0, IDProveedorDev = 0, IDSubCtaDevDepGarantia = 0, IDAnticipoDepGarantia = 0,
        IDProveedorDepGarantia = 0, IDSubCtaOtrosIngresos = 0;
    qv::Currency ImporteAportacion, SaldoCapitalAnterior;
    QString InicialRenovado;
    // The major accounts of these types, looked up when the window opens.
    int IDCtaAportaciones = 0, IDCtaInfonavit = 0, IDCtaDeudoresEmpleados = 0, IDCtaDeudoresVarios = 0,
        IDCtaAcreedoresDiversos = 0, IDCtaPrestamoBancario = 0;
    // The register rows and receipt of the debtor row being saved.
    int IDDeudorDiversoRegistro = 0, IDRecibo = 0, IDReciboRegistro = 0;
    int NumPrestamoExterno = 0;

    // Appends one sentence of a failed step.
    void falla(const QString &texto) {
        MensajeErrores += texto;
        HayErrores = true;
    }
    bool cuentaEnPesos() const { return IDMonedaBanco == 0 || TipoMonedaBanco == QLatin1String("Pesos"); }
};

// The balance still to apply of the voucher, in the account's currency and in
// pesos, from the panels' totals.
void CalculaSaldoFicha(EstadoDeposito &e);
// The save's final check: the same balance less the difference sent to
// non-deductible expenses (the pesos balance is not computed).
void CalculaSaldoFichaGuardar(EstadoDeposito &e);

}  // namespace qv::depositos
