#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmRepDecOpTerceros;
}

// "DECLARACIÓN MENSUAL OPERACIONES CON TERCEROS": one month's payments to
// third parties by group of operation, with subtotals and the summary, by
// bank statement and by cheque issued, and the load file of each variant.
class TfrmRepDecOpTerceros : public MarcoReporte {
public:
    explicit TfrmRepDecOpTerceros(QWidget *parent = nullptr);
    ~TfrmRepDecOpTerceros() override;

    std::unique_ptr<Ui::TfrmRepDecOpTerceros> ui;

    static constexpr int kFijas = 4;
    QString NombreArchivo;
    // Rows drawn boxed: group headings and summary rows of the grid filled
    // last (both grids box them).
    QList<int> FilasRecuadro;
    // The load-file lines of each variant: by cheque issued, by statement.
    QStringList mmoArchivo;
    QStringList mmoArchivoEdoCta;
    // The year the lines were built for (its layout and encoding).
    int EjercicioArchivo = 0;
    // Why a variant has no file: its foreign suppliers without a country
    // ("Falta el país de residencia del proveedor extranjero ..."), one a line.
    QString RechazoCheque, RechazoEdoCta;
    // The file the last "Guardar Archivo" wrote (empty when nothing was).
    QString ArchivoGuardado;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void edtMesExit();
    void edtMesKeyPress();
    void btnGenArchivoClick();
    void btnGuardarArchivoClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void LlenaDecOpTerceros(QTableView *grid, bool esEdoCta);
    int AgregaEncabezado(QTableView *grid, int grupo);
    void ArmaNombreArchivo();

protected:
    void FormShow() override;

private:
    void PreparaGrids();
    QTableView *GridActivo() const;
    bool TabEdoCta() const;
};

extern TfrmRepDecOpTerceros *frmRepDecOpTerceros;
