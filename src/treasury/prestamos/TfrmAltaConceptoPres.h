#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAltaConceptoPres;
}

// "AGREGAR CONCEPTOS DE PRESTAMOS": a loan concept (a bank line's
// description with its movement type) added to the shared catalogue.
class TfrmAltaConceptoPres : public QDialog {
public:
    explicit TfrmAltaConceptoPres(QWidget *parent = nullptr);
    ~TfrmAltaConceptoPres() override;

    std::unique_ptr<Ui::TfrmAltaConceptoPres> ui;
    QString Origen, TipoMovimiento, NomConcepto;
    int IDConcepto = 0;

    void FormShow();
    void btnAgregarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
