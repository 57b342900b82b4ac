#pragma once

#include "parties/ReceptorCliente.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"
#include "sales/express/GuardadoVentaExpress.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class TfrmAltaFacturaExpress;
}
class RejillaVentaExpress;
namespace qv::db {
class Query;
}

// "REGISTRO DE  VENTAS (EXPRESS)": a month of service invoices the company
// issued elsewhere, typed in one grid (one row per invoice) and saved row by
// row, each as a customer invoice with one line and its journal entry.  The
// invoices already registered for the month are listed first, painted and
// locked; the last row is the one being typed.  The arithmetic and the save
// are CalculoVentaExpress's and GuardadoVentaExpress's.
class TfrmAltaFacturaExpress : public QWidget, public ReceptorCliente {
public:
    // The grid's columns.
    enum Columna {
        ColMarca = 0,
        ColNumero,
        ColDia,
        ColNumCliente,
        ColCliente,
        ColIngreso,
        ColTieneIVA,
        ColPorcIVA,
        ColSubtotal,
        ColIVA,
        ColPorcRetIVA,
        ColRetIVA,
        ColPorcRetISR,
        ColRetISR,
        ColTotal,
        ColIDCliente,
        ColIDRFC,
        ColIDCuenta,
        ColIDCtaIVA,
        ColTieneRetencion,
        ColIDFactura,
        ColModificaSubtotal,
        ColExenta,
        Columnas
    };

    explicit TfrmAltaFacturaExpress(QWidget *parent = nullptr);
    ~TfrmAltaFacturaExpress() override;

    std::unique_ptr<Ui::TfrmAltaFacturaExpress> ui;

    // Set by the menu before the window is shown.
    QString TipoDocumento = QStringLiteral("Factura");

    int Ejercicio = 0, Mes = 0;
    QString TipoMoneda = QStringLiteral("Pesos");
    int IDMoneda = 0, IDMonedaPago = 0;
    QString TipoProducto = QStringLiteral("Servicios");
    int IDRFC = 0;
    int IDCtaMayorIngresos = 0, IDCtaIVAPorCobrar = 0;
    int IDCtaAnticiposImpuestos = 0, IDCtaAnticiposISR = 0, IDCtaAnticiposIVA = 0;
    bool EsFletera = false;
    bool HuboError = false;
    qv::ui::Lista cbxIDTipoCtasIng;

    // Chooses the workbook's name (tests set it; default: the save dialog).
    std::function<QString(const QString &propuesto)> ElegirLibro;

    void FormCreate();
    void FormShow();
    // False when the field holds no whole number (told, the focus left there).
    bool edtEjercicioExit();
    bool edtMesExit();
    void cbxTipoCtasIngChange();
    // Loads the month typed; false, nothing loaded, when the year or the
    // month is no whole number.
    bool CargarMes();
    void DeterminarRetencionesFila(int fila);
    void CalcularFila(int fila);
    // The sentences of what keeps the last row from taking a new row below.
    QString ValidarFila(int fila);
    void btnGuardarClick();
    // The period and every new row with a total; false when anything failed
    // (its messages shown together).
    bool ValidarCaptura();
    void btnEliminarSelClick();
    void btnEnviarXLSClick();
    void btnCatalogoClientesClick();
    void btnAltaClienteClick();
    void btnSalidaClick();
    bool HayPendientes() const;
    void RecibeCliente(const ClienteDevuelto &c) override;

    RejillaVentaExpress *Rejilla() const;
    // The text of a cell of an invoice read from the books.
    static QString TextoLeida(const qv::sales::FilaVentaExpress &f, int columna);
    // Whether a cell takes an editor now, and the items of a list cell.
    bool PuedeEditar(int columna, int fila) const;
    QStringList ListaDe(int columna);
    // Enter on a cell of the grid: the next cell its row asks for, and past
    // the total of the last row a new row when the row is complete.
    void Avanza(int fila, int columna);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ArmaRejilla();
    void AgregaFilaVacia();
    void CeldaEditada(int columna, int fila);
    void BuscaClientePorNumero(int fila);
    void BuscaClientePorNombre(int fila);
    void BuscaCliente(qv::db::Query &q, int fila, int llena);
    static int IDRFCde(const QString &rfc);
    void ReglaCancelada(int fila);
    void TomaIngreso(int fila);
    void SumaTotal();
    void PintaGuardada(int fila);
    int DiasDelMes() const;
    QString NombreFila(int fila) const;
    bool EsCancelada(int fila) const;
    // The row read from its cells; throws qv::ui::CampoNoNumerico on an
    // amount that is not a number.
    qv::sales::FilaVentaExpress FilaDe(int fila) const;
    // Every amount cell of the new rows read as an amount; false, the text
    // told by row and column and the cell focused, on the first that is not.
    bool ImportesLegibles();
    // Runs a handler that reads amounts; false, the text that is not a
    // number told by row and column and its cell focused, when one is not.
    bool Protegido(const std::function<void()> &trabajo);
    qv::sales::MesVentaExpress DatosMes() const;
    void Escribe(int columna, int fila, const QString &texto);
    // A cell's amount; throws qv::ui::CampoNoNumerico naming the cell.
    qv::Currency Importe(int columna, int fila) const;

    bool ocupado_ = false;
    bool mostrada_ = false;
    QString mesCargado_, ejercicioCargado_;
    // The approval year and number, read when the save starts.
    int ejAprobacion_ = 0, numAprobacion_ = 0;
    bool leyendoPeriodo_ = false;
    bool LeeEntero(QLineEdit *campo, int &valor);
    bool LeePeriodo();
};

extern TfrmAltaFacturaExpress *frmAltaFacturaExpress;
