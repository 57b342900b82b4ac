#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

namespace Ui {
class TfrmControlDecAnualesEInfo;
}

// "CONTROL DE DECLARACIONES ANUALES E INFORMATIVAS": a sheet on which the
// accountant notes, for the company, the monthly return of operations with
// third parties and the annual declarations of ISR and IETU, of wages and of
// other withholdings, year by year.  Nothing is read from or written to the
// firm: what is typed lives as long as the window and goes to a workbook or
// to paper.
class TfrmControlDecAnualesEInfo : public MarcoReporte {
public:
    explicit TfrmControlDecAnualesEInfo(QWidget *parent = nullptr);
    ~TfrmControlDecAnualesEInfo() override;

    std::unique_ptr<Ui::TfrmControlDecAnualesEInfo> ui;

    QString NombreEmpresa;
    bool EsModificable = false;

    // The editor a data cell takes.
    enum class Editor { Ninguno, Lista, Fecha, Importe, Texto };
    Editor TipoEditor(int col, int fila) const;
    bool grdImpuestosCanEditCell(int col, int fila) const;
    bool grdImpuestosEditCellDone(int col, int fila, const QString &texto);

    void btnEjecutarClick();
    void btnModificarClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

    static constexpr int kColumnas = 11, kFilas = 44, kColRegistro = 9, kColModifica = 10;

protected:
    void FormShow() override;

private:
    void FormCreate();
    void PonModificable(bool si);
    // The year rows of the annual blocks: the five years up to `ultimo`.
    void PonEjercicios(int ultimo);
    QStringList TitulosImpresos() const;
    // The four blocks of data rows.
    static bool EsMes(int fila) { return fila >= 5 && fila <= 16; }
    static bool EsAnualISR(int fila) { return fila >= 21 && fila <= 25; }
    static bool EsSueldos(int fila) { return fila >= 30 && fila <= 34; }
    static bool EsOtras(int fila) { return fila >= 39 && fila <= 43; }
};

extern TfrmControlDecAnualesEInfo *frmControlDecAnualesEInfo;
