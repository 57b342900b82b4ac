#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmEliminarFacCFDI;
}
namespace qv::db {
class Query;
}

// "ELIMINAR CFDI (Ver 3.2)": removes from the books an electronic customer
// invoice whose stamped XML was never really produced.  The invoice is found
// by series and number, shown, and deleted after two confirmations.
class TfrmEliminarFacCFDI : public QWidget {
public:
    explicit TfrmEliminarFacCFDI(QWidget *parent = nullptr);
    ~TfrmEliminarFacCFDI() override;

    std::unique_ptr<Ui::TfrmEliminarFacCFDI> ui;

    // Set by the opener: only electronic invoices are found.
    bool EsElectronica = false;

    void FormCreate();
    void FormShow();
    void edtSerieKeyPress();
    void edtNumFacturaKeyPress();
    void btnAplicarClick();
    void btnEliminarFacClick();
    void btnLimpiarClick();
    void btnSalirClick();
    void LimpiaDatos();

    int IDFactura() const { return IDFactura_; }
    const QString &ArchivoTimbrado() const { return ArchivoTimbrado_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MuestraFactura(const qv::db::Query &q);
    void EliminaSeleccionada();
    // Runs the invoice look-up; false when nothing was found.
    bool Busca(const QString &serie, qint64 numero);

    int IDFactura_ = 0;
    QString ArchivoTimbrado_;
    bool mostrada_ = false;
};

extern TfrmEliminarFacCFDI *frmEliminarFacCFDI;
