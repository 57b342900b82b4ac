// The salesman dialogs of the invoice window: the search hands its choice
// back; the register hands nothing back (the user then types the number).
#include "data/TdbmAdministrativo.h"
#include "parties/ReceptorVendedor.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "parties/TfrmAltaVendedores.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "ui_TfrmAltaFacElecV33.h"

// The window's side of the salesman hand-back: the invoice window is not a
// ReceptorVendedor itself, this small member answers for it.
struct TfrmAltaFacElecV33::ReceptorVendedorFactura : ReceptorVendedor {
    explicit ReceptorVendedorFactura(TfrmAltaFacElecV33 &w) : ventana(w) {}
    TfrmAltaFacElecV33 &ventana;
    void RecibeVendedor(const VendedorDevuelto &v) override {
        if (v.origen == QLatin1String("FacturaElec3")) ventana.TomaVendedor(v.idVendedor, v.numVendedor, v.nomVendedor);
    }
};

void TfrmAltaFacElecV33::ConectarVendedorYArchivo() {
    auto *u = ui.get();
    receptorVendedor_ = std::make_shared<ReceptorVendedorFactura>(*this);
    connect(u->btnBuscaVendedores, &QPushButton::clicked, this, [this] { btnBuscaVendedoresClick(); });
    connect(u->btnAltaVendedores, &QPushButton::clicked, this, [this] { btnAltaVendedoresClick(); });
    connect(u->btnGuardarenGrid, &QPushButton::clicked, this, [this] { btnGuardarenGridClick(); });
    connect(u->btnAgregarADet, &QPushButton::clicked, this, [this] { btnAgregarADetClick(); });
}

void TfrmAltaFacElecV33::TomaVendedor(int idVendedor, int numVendedor, const QString &nomVendedor) {
    IDVendedor = idVendedor;
    NumVendedor = numVendedor;
    NomVendedor = nomVendedor;
    ui->edtNumVendedor->setText(numVendedor > 0 ? QString::number(numVendedor) : QString());
    ui->edtNomVendedor->setText(nomVendedor);
}

void TfrmAltaFacElecV33::btnBuscaVendedoresClick() {
    auto *b = new TfrmBusquedaVendedores(this);
    frmBusquedaVendedores = b;
    b->Origen = QStringLiteral("FacturaElec3");
    b->Receptor = receptorVendedor_.get();
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE VENDEDORES"));
    b->show();
}

void TfrmAltaFacElecV33::btnAltaVendedoresClick() {
    auto *a = new TfrmAltaVendedores(this);
    frmAltaVendedores = a;
    a->Origen = QStringLiteral("FacturaElec3");
    a->Receptor = receptorVendedor_.get();
    a->show();
}
