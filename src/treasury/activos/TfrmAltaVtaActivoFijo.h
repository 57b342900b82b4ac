#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaVtaActivoFijo;
}

// The fixed-asset sale window as the start-up keeps it: created once before
// the login, hidden, living to the end of the run for whoever shows it.  It
// holds only its grid of assets; it reads no database, so creating it before
// anyone logs in is safe.
class TfrmAltaVtaActivoFijo : public QWidget {
public:
    explicit TfrmAltaVtaActivoFijo(QWidget *parent = nullptr);
    ~TfrmAltaVtaActivoFijo() override;

    // Columns of grdActivos; the last one, the asset's id, is hidden.
    enum { cNumActivo, cFecha, cFactura, cDescripcion, cMarca, cModelo, cAnio, cSerie, cImporte, cIDActivo, cColumnas };

    std::unique_ptr<Ui::TfrmAltaVtaActivoFijo> ui;

    void FormCreate();
};

extern TfrmAltaVtaActivoFijo *frmAltaVtaActivoFijo;
