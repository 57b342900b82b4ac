#pragma once

#include "accounting/reportes/MarcoReporte.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// What the customer document registers share on the report frame: a range
// of months of one fiscal year (or of document numbers), one row per
// document with date, number, customer, subtotal, IVA and total, a totals
// row, the checks of a run, the printed title lines and the workbook.  A
// register hands over its controls and says which documents it lists.
class RegistroConsecutivo : public MarcoReporte {
public:
    // The documents a register lists.
    enum class Documentos { Notas, Remisiones, Pendientes };

    struct Controles {
        QAbstractButton *rbPorMes = nullptr;     // first report type
        QAbstractButton *rbPorNumero = nullptr;  // null: no number listing
        QLineEdit *edtInicial = nullptr;
        QLineEdit *edtFinal = nullptr;
        QLineEdit *edtEjercicio = nullptr;
        QLabel *lblInicial = nullptr;
        QLabel *lblFinal = nullptr;
        QLabel *lblEjercicio = nullptr;
        QPushButton *btnEjecutar = nullptr;
        QPushButton *btnCancelar = nullptr;
        QPushButton *btnEnviarXLS = nullptr;
        QPushButton *btnVistaPrevia = nullptr;
        QPushButton *btnImprimir = nullptr;
        QPushButton *btnSalir = nullptr;
        QTableView *grid = nullptr;
    };

    template <class Forma>
    static Controles ControlesDe(Forma *u, QTableView *grid, QAbstractButton *porMes, QAbstractButton *porNumero) {
        Controles c;
        c.rbPorMes = porMes, c.rbPorNumero = porNumero;
        c.edtInicial = u->edtInicial, c.edtFinal = u->edtFinal, c.edtEjercicio = u->edtEjercicio;
        c.lblInicial = u->lblInicial, c.lblFinal = u->lblFinal, c.lblEjercicio = u->lblEjercicio;
        c.btnEjecutar = u->btnEjecutar, c.btnCancelar = u->btnCancelar, c.btnEnviarXLS = u->btnEnviarXLS;
        c.btnVistaPrevia = u->btnVistaPrevia, c.btnImprimir = u->btnImprimir, c.btnSalir = u->btnSalir;
        c.grid = grid;
        return c;
    }

    RegistroConsecutivo(Documentos documentos, QWidget *parent = nullptr);

    // Months or document numbers of the last read; FechaIni / FechaFin the
    // first and last day of the month listing's range.
    int Inicial = 0;
    int Final = 0;
    QDate FechaIni, FechaFin;
    qv::Currency SumaSubtotal, SumaIVA, SumaTotal;
    QString ArchivoXLS;
    // "Bienes" or "Servicios", set by the menu; it does not narrow a listing.
    QString TipoProducto;

    void rgpTipoReporteClick();
    void edtInicialKeyPress();
    void edtFinalKeyPress();
    void edtEjercicioKeyPress();
    void btnEjecutarClick();
    void ConsultaPorMes();
    void ConsultaPorNumero();
    void btnCancelarClick();
    void btnEnviarXLSClick();
    void btnVistaPreviaClick();
    void btnImprimirClick();
    void btnSalirClick();
    // The title lines under the print date and the company.
    QStringList Titulos() const;
    bool PorNumero() const;

protected:
    // Wires the controls and lays out the grid (the window's FormCreate).
    void Conecta(const Controles &c);
    void FormShow() override;

private:
    struct Renglon {
        QDateTime fecha;
        int numero = 0;
        QString cliente;
        qv::Currency subtotal, iva, total;
    };
    void Llena(const QList<Renglon> &renglones, bool colorTotales);
    QList<Renglon> Lee(const QString &sql, const QList<std::pair<QString, QVariant>> &valores, bool porNumero) const;
    QString PrefijoVarios(bool porNumero) const;
    QString TituloImpreso() const;
    QString PalabrasArchivo() const;
    void PonBordesRegistro();
    Documentos documentos_;
    Controles c_;
    int ultimoListado_ = -1;
    bool listadoPorNumero_ = false;
};
