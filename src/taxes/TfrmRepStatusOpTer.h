#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmRepStatusOpTer;
}

// "STATUS DE OPERACIONES CON TERCEROS": for one year, month by month, what
// the books give of the paid activities and their creditable IVA (by bank
// statement and by cheque drawn, one tab each) beside what the monthly
// return declared, which the window registers as the month's tax row of the
// type "Operaciones con Terceros".  A registered month is changed only in
// the accountant's modify mode.
class TfrmRepStatusOpTer : public MarcoReporte {
public:
    explicit TfrmRepStatusOpTer(QWidget *parent = nullptr);
    ~TfrmRepStatusOpTer() override;

    std::unique_ptr<Ui::TfrmRepStatusOpTer> ui;

    QString NombreEmpresa;
    const QString TipoImpuesto = QStringLiteral("Operaciones con Terceros");
    bool EsModificable = false;
    bool Guardado = false;

    // The grid's columns: books (1, 2), declared (4 to 7), the registered
    // tax row's id and the change mark (hidden).
    static constexpr int kColumnas = 10, kFilas = 16, kColId = 8, kColModifica = 9;
    static int FilaDeMes(int mes) { return mes + 3; }

    void btnEjecutarClick();
    void btnGuardarClick();
    void btnModificarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

    void CargarDatosSistema(QTableView *grid, bool porEdoCta);
    void CargarDeclarado();
    bool GuardarMes(QTableView *grid, int fila);

    bool CanEditCell(const QTableView *grid, int col, int fila) const;
    bool EditCellDone(QTableView *grid, int col, int fila, const QString &texto);
    QTableView *GridActivo() const;

protected:
    void FormShow() override;

private:
    void FormCreate();
    void Prepara(QTableView *grid);
    void LimpiaMeses(QTableView *grid, int hastaColumna);
    void PintaTitulos(const QColor &color);
    void PonModificable(bool si);
};

extern TfrmRepStatusOpTer *frmRepStatusOpTer;
