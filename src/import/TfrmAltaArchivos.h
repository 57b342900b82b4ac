#pragma once

#include "import/ImportacionArchivos.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaArchivos;
}
class ModeloArchivo;
class ModeloRejilla;
class QTableView;

// "ALTA DE ARCHIVOS": catalogues and masters brought in from workbooks.  The
// user chooses an import type (the list depends on the company key), sees
// its template as the titles of the file grid, loads a workbook into it
// ("Enviar a Grid", through the sheet layer: .xlsx, .ods, .csv), may remove
// rows, and "Guardar" runs the type's import (qv::importacion::Importacion),
// whose rejected rows fill the error grid.  After a run with errors "&Salir"
// stays disabled until the error grid is sent to Excel.
class TfrmAltaArchivos : public QWidget {
public:
    explicit TfrmAltaArchivos(QWidget *parent = nullptr);
    ~TfrmAltaArchivos() override;

    std::unique_ptr<Ui::TfrmAltaArchivos> ui;

    // The state the import routines share (TipoArchivo, HayErrores,
    // TextoErrores, EsQUILMER, TipoMoneda, IDMoneda).
    qv::importacion::EstadoAltaArchivos Estado;

    void FormShow();
    void PreparaFormato();
    void btnSelArchivoClick();
    void btnGuardarenGridClick();
    void btnEliminarClick();
    void btnLimpiaArchivoClick();
    void btnXLSArchivoClick();
    void btnVistaArchivoClick();
    void btnImprimirArchivoClick();
    void btnGuardarClick();
    void btnLimpiaErroresClick();
    void btnXLSErroresClick();
    void btnVistaErroresClick();
    void btnImprimirErroresClick();
    void btnCatalogoClientesClick();
    void btnAltaClienteClick();
    void btnSalirClick();

    ModeloArchivo *Archivo() const { return archivo_; }
    ModeloRejilla *Errores() const { return errores_; }
    // The data rows of the file grid: more than one row, or one that holds text.
    bool HayDatos() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString TipoElegido() const;
    void NuevoArchivo(int columnas);
    void NuevosErrores(const QStringList &titulos, const QList<int> &anchos);
    // The closing step: at least one empty row; with errors "&Salir" held
    // until they are sent to Excel.
    void CierreErrores();
    void FilaVaciaErrores();
    void Imprime(QTableView *grid, const QString &titulo, bool vista);

    ModeloArchivo *archivo_ = nullptr;
    ModeloRejilla *errores_ = nullptr;
    ModeloRejilla *reporte_ = nullptr;
    bool mostrado_ = false;
};

extern TfrmAltaArchivos *frmAltaArchivos;
