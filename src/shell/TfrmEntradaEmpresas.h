#pragma once

#include "shell/InstanciaUnica.h"

#include <QWidget>
#include <memory>

class QStandardItemModel;
class QSortFilterProxyModel;
namespace Ui {
class TfrmEntradaEmpresas;
}

// "ENTRADA EMPRESAS": the system administrator's choice of client firm.  A
// searchable grid of every client firm; a double click takes over the firm
// accountant's identity, points the business connection at the firm's
// database and opens the main menu.  While it exists a second start of the
// program activates this one instead.  Closing it ends the program.
class TfrmEntradaEmpresas : public QWidget {
public:
    explicit TfrmEntradaEmpresas(QWidget *parent = nullptr);
    ~TfrmEntradaEmpresas() override;

    // The accountant whose keys the window loads: the login's at first, then
    // the accountant of the last firm chosen.
    int IDContador = 0;

    std::unique_ptr<Ui::TfrmEntradaEmpresas> ui;

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnBuscarClick();
    void edtBuscarChange();
    // A double click on a data row (row of the shown, filtered grid).
    void grdEmpresasDblClickCell(int fila);
    void btnSalirClick();
    void LlenaEmpresas();

    // Rows shown by the grid (after the search), for tests.
    int FilasVisibles() const;
    // The single-instance listener of this window (null once it closed).
    const qv::shell::ServidorInstancia *Instancia() const { return instancia_.get(); }
    QString NombreEnFila(int fila) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QStandardItemModel *modelo_ = nullptr;
    QSortFilterProxyModel *filtro_ = nullptr;
    std::unique_ptr<qv::shell::ServidorInstancia> instancia_;
};

extern TfrmEntradaEmpresas *frmEntradaEmpresas;
