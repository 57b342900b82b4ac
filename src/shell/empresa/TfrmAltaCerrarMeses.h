#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaCerrarMeses;
}

// "CERRAR MESES": the twelve months of a fiscal year of the current company,
// closed or opened.  The accountant's modify key is asked before any change
// is saved, closing a month as well as opening it again.
class TfrmAltaCerrarMeses : public QWidget {
public:
    explicit TfrmAltaCerrarMeses(QWidget *parent = nullptr);
    ~TfrmAltaCerrarMeses() override;

    std::unique_ptr<Ui::TfrmAltaCerrarMeses> ui;

    // The fiscal year typed, and whether the key was given for a change.
    int Ejercicio = 0;
    bool EsModificable = false;

    void FormShow();
    void edtEjercicioExit();
    void btnEjecutarClick();
    // A data row's closed flag and date may change while the month is open,
    // or once the key was given.
    bool grdMesesCanEditCell(int fila, int columna) const;
    void btnModificarClick();
    void btnGuardarClick();
    void btnSalirClick();

    // The accountant's modify key, asked masked with the given prompt: true
    // when it matches, or when the accountant has none (nothing is asked);
    // any other answer, an empty one or a cancel, is told "La clave no es
    // correcta".
    static bool PideClaveModificar(const QString &pregunta);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ponModificable(bool modificable);
    void ajustaFila(int fila);
    int enteroCelda(int fila, int columna) const;
};

extern TfrmAltaCerrarMeses *frmAltaCerrarMeses;
