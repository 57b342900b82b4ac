#pragma once

// The save of a petty-cash reimbursement, without its window, after the
// window's checks and questions.  One unit of work holds the header (or the
// changes of a stored one), every receipt not yet stored with its details and
// its ledger lines, and the reimbursement's credit to "CAJAS CHICAS", all
// under one movement number: a failure at any step rolls all of it back, so
// a new reimbursement leaves nothing and a loaded one stays exactly as it
// was.  The messages stay in Errores for the window to show once the unit
// has ended.

#include "data/Tfunc.h"
#include "payments/cajachica/ReciboCaja.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

namespace qv::cajachica {

// The accounts the save posts to, looked up for the current company.
struct CuentasCaja {
    int AcreedoresDiversos = 0, CajasChicas = 0, ImpuestosPorPagar = 0, IEPSPorAcreditar = 0, IEPS = 0;
    int GastosAdministrativos = 0, GasolinaExenta = 0, IVAPorRecuperar = 0;
    static CuentasCaja Busca();
    // A subaccount of "IMPUESTOS POR PAGAR" by fixed name (0 when missing).
    int Retencion(const QString &nomFijo) const;
};

// A sundry-debtor balance applied by a driver settlement: an advance for
// expenses ("DEUDORES VARIOS") or waybills he collected ("DOCUMENTOS POR
// COBRAR"), paid out of the subaccount's open documents, oldest first.
struct AnticipoCaja {
    QString nombre;
    qv::Currency importe;
    int idSubCta = 0;
    QString nomCtaMayor;  // fixed name of the subaccount's major account
};

// The reimbursement (or driver settlement) as the window holds it.
struct CajaChica {
    int IDCajaChica = 0;
    int NumCajaChica = 0;
    QDate Fecha;
    // As loaded (a new one: 01/01/1900 and 0).
    QDate FechaConsulta = QDate(1900, 1, 1);
    int NumCajaConsulta = 0;
    qv::Currency ImporteReembolso;
    bool EsModificacion = false;
    QVector<ReciboCaja> Recibos;
    // A driver settlement ("Liq", numbered per driver): instead of the credit
    // to "CAJAS CHICAS" its expenses are met by the advances applied and by
    // the balance owed to the driver, a sundry-creditor document on his
    // subaccount (created under "ACREEDORES DIVERSOS" when he has none).  A
    // stored settlement saved again is replaced inside the same unit.
    bool EsLiquidacion = false;
    // A reimbursement ("Caja") charged to sundry debtors: Anticipos are the
    // debtors' rows, which take the whole expense instead of "CAJAS CHICAS".
    bool ADeudores = false;
    int IDChofer = 0;
    QString NomChofer;
    int IDCuentaAcreedor = 0;
    QVector<AnticipoCaja> Anticipos;
};

// The save's messages in the words of the driver settlement and of the
// petty cash charged to sundry debtors, whose expense lines name the row
// without the petty-cash window's explanations.
QString TextoLineasGastoChofer(const QString &errores);
// The save's messages in the words of the petty-cash window, which names a
// retained ISR without its account the same whatever its rate.
QString TextoCajaChica(const QString &errores);

class GuardaCajaChica {
public:
    QString Errores;
    bool HayError = false;
    int NumMovimiento = 0;
    // The number the reimbursement was stored with (a new one takes the
    // month's next when the proposed one was taken meanwhile).
    int NumGuardado = 0;

    // Refusals before any write: the missing "CAJAS CHICAS" subaccount and a
    // reimbursement already paid.  Empty when the save may go on.
    QString Previa(const CajaChica &c, const CuentasCaja &cuentas) const;
    // Writes the reimbursement.  On success the caller's record holds the
    // ids (header and receipts); on failure it is left as it was.
    bool Guarda(CajaChica &c, const CuentasCaja &cuentas);

    static QString DescripcionPoliza(const QDate &fecha, int numero);
    // The journal entry's type and description of the document.
    static QString TipoPoliza(const CajaChica &c);
    static QString Descripcion(const CajaChica &c);
    // A cheque paid the document, or the creditor document that took a
    // settlement's balance.
    static bool PagadaConCheque(int idCajaChica);

private:
    // The receipts' records worked out before any is written.
    struct Preparadas;
    bool escribe(CajaChica &c, const CuentasCaja &cuentas);
    bool escribeLiquidacion(CajaChica &c, const CuentasCaja &cuentas);
    bool lineas(CajaChica &c, const CuentasCaja &cuentas);
    bool aplicaAnticipo(const CajaChica &c, const AnticipoCaja &a);
    bool aplicaDeudores(const CajaChica &c, qv::Currency total);
    bool saldoAlChofer(CajaChica &c, const CuentasCaja &cuentas, qv::Currency saldo);
    bool movimiento(const CajaChica &c, const QString &tipo, int cuenta, qv::Currency importe, const QString &documento,
                    int idDocumento, const QString &documentoRef, int idDocumentoRef);
    bool recibo(CajaChica &c, int i, const CuentasCaja &cuentas, Preparadas &p);
    bool ordinario(CajaChica &c, int i, const CuentasCaja &cuentas, Preparadas &p);
    bool flete(CajaChica &c, int i, const CuentasCaja &cuentas, Preparadas &p);
    // Every detail row in one call, then every ledger line in another.
    bool escribeRecibos(CajaChica &c, Preparadas &p);
    bool linea(const CajaChica &c, const QString &tipo, int cuenta, qv::Currency importe, int idRFC, int idDetalle,
               qv::Currency porcIVA = {}, bool esExenta = false, const QString &documentoRef = {});
    Tfunc::MovimientoContable movimientoDe(const CajaChica &c, const QString &tipo, int cuenta, qv::Currency importe,
                                           int idRFC, qv::Currency porcIVA, bool esExenta,
                                           const QString &documentoRef) const;
    // A retention subaccount of "IMPUESTOS POR PAGAR", read once per save.
    int retencion(const CuentasCaja &cuentas, const QString &nomFijo);
    QHash<QString, int> retenciones_;
    void falla(const QString &mensaje);
};

}  // namespace qv::cajachica
