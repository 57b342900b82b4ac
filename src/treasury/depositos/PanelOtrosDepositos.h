#pragma once

// The panel "TIPO DE CUENTAS A SELECCIONAR" of the deposit window: the
// sub-types of "Otros depósitos", one tab each (partners, workers, debtors,
// bank and external loans, refunds, other income, non-deductible expenses).
// Every tab keeps its amounts while others are shown; the voucher balance
// and the save take all of them.
#include "accounting/cuentas/ReceptorSubCuenta.h"
#include "platform/ui/Lista.h"
#include "treasury/depositos/CobranzaOtros.h"
#include "treasury/depositos/PanelCobranza.h"

#include <memory>

namespace Ui {
class PanelOtrosDepositos;
}
class QComboBox;

class PanelOtrosDepositos : public qv::depositos::PanelCobranza, public ReceptorSubCuenta {
public:
    PanelOtrosDepositos(qv::depositos::EstadoDeposito &estado, QWidget *parent);
    ~PanelOtrosDepositos() override;

    std::unique_ptr<Ui::PanelOtrosDepositos> ui;
    std::vector<qv::depositos::FilaAportacion> aportaciones;
    std::vector<qv::depositos::FilaDeudor> pagosEmp, pagosOtros;
    std::vector<qv::depositos::PrestamoAbierto> prestamosAnt;
    qv::depositos::PrestamoBancario prestamo;

    void muestra() override;
    void limpia() override;
    void totales() override;
    bool valida() override;
    qv::depositos::DatosCobro *datosCobro() override;
    qv::depositos::GuardadorCobranza guardador() override;
    QWidget *primerCampo() override;

    // The sub-type chosen: its tab alone is shown.
    void cbxTipoCtasSelChange();
    void cbxNomSocioChange();
    void edtTotalAportacionExit();
    void btnAplicarAportSocioClick();
    void btnEliminarAportSocioClick();
    void cbxNomTrabajadorChange();
    void cbxNomTerceroChange();
    void cbxNomOtrosChange();
    void rgpTipoDocumentoPresClick();
    void rgpTipoPlazoClick();
    void rgpTipoDocBancarioClick();
    void AsignaCuentaPrestamoBancario();
    void cbxBancoPresBanChange();
    void cbxNomPrestamoExtChange();
    void edtTotalPresExtDllsExit();
    void rgpTipoProvClick();
    void cbxDevProvChange();
    void cbxDevDepGarChange();
    void edtImporteDevDepGarExit();
    void cbxSubCtaOtrosIngChange();
    void btnAltaSubCtaOtrosIngClick();
    // A subaccount the quick-add dialog created under "OTROS INGRESOS": it
    // joins the subaccount list while other income is the sub-type shown.
    void AgregarSubCuentaOtrosIngresos(int idSubCuenta, const QString &nombre, const QString &tipoCobranza);
    void RecibeSubCuenta(const SubCuentaNueva &s) override;

    // The tab of a sub-type, -1 for none.
    static int tabDeTipo(const QString &tipo);

private:
    void llenaListas();
    void muestraAportaciones();
    void muestraDeudores(qv::ui::Grid *g, const std::vector<qv::depositos::FilaDeudor> &filas, bool conTipo);
    void muestraPrestamosAnt();
    void reparte(QComboBox *lista, int idCtaMayor, const QString &sinMayor, int &idSubCta,
                 std::vector<qv::depositos::FilaDeudor> &filas, bool otros);
    void leePrestamo();
    void recalcula();
    int subCuentaElegida(QComboBox *lista, int idCtaMayor) const;
    void guardaTodos(qv::depositos::EstadoDeposito &est, qv::depositos::ContabilidadCobro &c);

    bool listasLlenas_ = false;
    bool pintando_ = false;
    qv::ui::Lista idsProvBienes_, idsProvServicios_, idsOtrosIng_;
    qv::ui::Lista depCuenta_, depAnticipo_, depProveedor_, depSaldo_;
    qv::Currency saldoDepGarantia_;
};
