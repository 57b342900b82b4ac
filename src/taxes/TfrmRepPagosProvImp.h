#pragma once

#include "accounting/reportes/MarcoReporte.h"

#include <memory>

class ModeloRejilla;
namespace qv::db {
class Query;
}

namespace Ui {
class TfrmRepPagosProvImp;
}

// "REPORTE DE STATUS DE IMPUESTOS": the provisional declarations of one year
// in seven blocks of months (own ISR, IETU, IVA and four withholdings).  The
// withholding blocks are a capture sheet: a month without a declaration is
// typed and saved, a saved one only after the accountant's key.
class TfrmRepPagosProvImp : public MarcoReporte {
public:
    explicit TfrmRepPagosProvImp(QWidget *parent = nullptr);
    ~TfrmRepPagosProvImp() override;

    std::unique_ptr<Ui::TfrmRepPagosProvImp> ui;

    static constexpr int kFilas = 102;
    static constexpr int kColumnas = 22;
    static constexpr int kColId = 18;
    static constexpr int kColMarca = 19;
    // Rows of the two blocks kept below the report (third-party operations;
    // IDE, bank ISR withholding and employment subsidy): held apart from the
    // grid, so they are never shown, printed, exported or saved with it.
    static constexpr int kFilasOcultas = 133;
    static constexpr int kPrimeraOculta = 102;

    QString Origen;
    QString NombreEmpresa;
    bool EsModificable = false;
    bool HuboRegistro = false;

    void FormCreate();
    void btnEjecutarClick();
    void CargaImpuestos();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    void btnModificarClick();
    void btnGuardarClick();

    // The cells of rows 102-132, by the same row and column numbers.
    ModeloRejilla *BloquesOcultos() const { return ocultos_.get(); }

    bool grdImpuestosCanEditCell(int fila, int col) const;
    // An edit of a withholding month: marks the row and recalculates it;
    // false refuses the text (not a number where one is asked).
    bool grdImpuestosEditCellDone(int fila, int col, const QString &texto);
    void RecalculaRenglon(int fila);
    void GuardaImpuesto(int fila);

protected:
    void FormShow() override;

private:
    void PreparaGrid();
    void PreparaOcultos();
    void CargaOculto(int mes, const QString &tipo, const qv::db::Query &q);
    std::unique_ptr<ModeloRejilla> ocultos_;
    void PonModificable(bool si);
};

extern TfrmRepPagosProvImp *frmRepPagosProvImp;
