#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmRepCuentasContables;
}
namespace qv::report {
class Report;
class TableConnection;
}  // namespace qv::report
class QStandardItemModel;

// "CATÁLOGO GENERAL": the company's fiscal chart as a listing, by title
// ("Por Rubro") or by major account, with preview, printing and Excel export.
class TfrmRepCuentasContables : public QWidget {
public:
    explicit TfrmRepCuentasContables(QWidget *parent = nullptr);
    ~TfrmRepCuentasContables() override;

    std::unique_ptr<Ui::TfrmRepCuentasContables> ui;
    // Rows 0 to 2 are the heading rows; the listing starts at row 3.
    QStandardItemModel *Grid = nullptr;
    static constexpr int FilasFijas = 3;

    void FormCreate();
    void FormShow();
    void LlenaReporte();
    void rgpTipoReporteClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();

    // The workbook of the whole grid, written to the file given.
    void EnviaXLS(const QString &archivo);
    // The printed listing: the template with its titles and the listing rows.
    void PreparaReporte(qv::report::Report &reporte, qv::report::TableConnection &filas) const;
    // The file name proposed for the workbook.
    QString NombreXLS() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void encabezados();
};

extern TfrmRepCuentasContables *frmRepCuentasContables;
