#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <memory>

namespace Ui {
class TfrmRepListadoConcepIETU;
}

// "LISTADO DE CONCEPTOS DEL IETU": month by month, the concepts on which the
// provisional IETU is determined, in the order and with the captions of the
// authority's list, and the text file of one month's values.
class TfrmRepListadoConcepIETU : public MarcoReporte {
public:
    explicit TfrmRepListadoConcepIETU(QWidget *parent = nullptr);
    ~TfrmRepListadoConcepIETU() override;

    std::unique_ptr<Ui::TfrmRepListadoConcepIETU> ui;

    int MesesCalculo = 0;
    qv::Currency TasaIETU;
    QString NombreEmpresa;
    int IDCtaBancos = 0;
    int IDCtaVentas = 0;
    int IDCtaSueldos = 0;
    int IDCtaAportaciones = 0;
    // Months the last "Ejecutar" computed (0 before the first one).
    int MesesCalculados = 0;
    // The file's line of the month last generated, and the file written.
    QStringList mmoLines;
    QString ArchivoGuardado;

    void FormCreate();
    void edtEjercicioExit();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void btnGenArchivoClick();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();

    void CalculaConceptos();

protected:
    void FormShow() override;

private:
    void Vacia();
    QStringList Titulos() const;
};

extern TfrmRepListadoConcepIETU *frmRepListadoConcepIETU;
