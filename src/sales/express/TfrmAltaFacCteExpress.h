#pragma once

#include "sales/express/CombustibleExpress.h"

#include "parties/ReceptorCliente.h"
#include "platform/ui/Lista.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmAltaFacCteExpress;
}
class QLineEdit;

// The express sales register of a fuel-station company: for a year and month
// the clerk types each invoice issued elsewhere (number, day, customer) and
// its lines (income type, IVA, price with IEPS and litres); the window works
// out each line through the fuel-line calculator with the month's IEPS per
// litre, saves the invoice with its lines and entry in one unit of work, and
// lists the month's invoices, which may be ticked and deleted.
class TfrmAltaFacCteExpress : public QWidget, public ReceptorCliente {
public:
    // The capture grid's columns.
    enum Columna {
        ColMarca = 0,
        ColIngreso,
        ColTieneIVA,
        ColPorcIVA,
        ColPrecio,
        ColCantidad,
        ColSubtotal,
        ColIEPS,
        ColIVA,
        ColRetIVA,
        ColRetISR,
        ColTotal,
        ColIDCuenta,
        ColIDCtaIVA,
        ColTieneRetencion,
        ColIDFactura,
        ColModificaSubtotal,
        ColExenta,
        ColPorcRetIVA,
        ColPorcRetISR,
        ColPorcIEPS,
        ColNomFijo,
        Columnas
    };
    // The month list's columns (those the window reads back).
    enum ColumnaLista { LstMarca = 0, LstNumero, LstDia, LstNumCliente, LstCliente, LstIngreso, LstIDFactura = 17 };

    explicit TfrmAltaFacCteExpress(QWidget *parent = nullptr);
    ~TfrmAltaFacCteExpress() override;

    std::unique_ptr<Ui::TfrmAltaFacCteExpress> ui;

    // Set by the menu before the window is shown.
    QString TipoDocumento = QStringLiteral("Factura");

    int Ejercicio = 0, Mes = 0;
    int IDMoneda = 0, IDCtaMayorIngresos = 0, IDCtaIVAPorCobrar = 0, IDCtaIEPS = 0;
    int IDCtaAnticiposISR = 0, IDCtaAnticiposIVA = 0;
    int IDCliente = 0, IDRFC = 0;
    bool EsCancelada = false;
    qv::sales::MesCombustible Combustibles;

    bool CargarMes();
    void CargarIEPSMes();
    void LimpiarCaptura();
    void btnGuardarClick();
    void btnEliminarFacClick();
    // The customer search and master under the register's key; the customer
    // chosen or created is selected (added to the lists when missing).
    void btnCatalogoCtesClick();
    void btnAltaCtesClick();
    void RecibeCliente(const ClienteDevuelto &c) override;
    void btnEliminarIngClick();

    // The lists of the capture grid's choosing columns (empty for others).
    QStringList ListaDe(int columna);
    bool PuedeEditar(int columna, int fila) const;
    void CeldaEditada(int columna, int fila);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormCreate();
    void FormShow();
    void ArmaRejillas();
    bool LeeEntero(QLineEdit *campo, int &valor);
    bool LeePeriodo();
    void ClienteDeNumero();
    void ClienteDeNombre();
    void CalcularFila(int fila);
    void SumaTotales();
    void SumaLista();
    void AgregaFilaVacia();
    bool AgregaFila();
    // The invoice as typed; false (told, the focus on the cell) when an
    // amount is not a number.
    bool LeeFactura(qv::sales::FacturaCombustible &f);
    void ListaFactura(const qv::sales::FacturaCombustible &f, int fila);
    int Dia() const;

    struct ClienteLista {
        int id = 0, numero = 0;
        QString nombre, rfc;
    };
    QList<ClienteLista> clientes_;  // the lists' customers, at their index less one
    qv::ui::Lista idsCtasIng_;
    bool mostrada_ = false, ocupado_ = false, leyendo_ = false;
    QString mesCargado_, ejercicioCargado_;
};

extern TfrmAltaFacCteExpress *frmAltaFacCteExpress;
