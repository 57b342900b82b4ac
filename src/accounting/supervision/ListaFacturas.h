#pragma once

#include <QList>
#include <QString>

class MarcoReporte;
class ModeloRejilla;
class QTableView;

// The invoice list of the sales and supplier reviews: per customer or
// supplier a bold header row with its name, its invoices, a "Total por ..."
// row, and at the end one total of the whole list; the five amounts summed
// per party and overall.  The columns are those of both windows; a hidden
// column after the party's name (the supplier invoice's id) takes the
// invoice's `extra` text.
class ListaFacturas {
public:
    enum { FECHA = 1, FACTURA, IMPORTE, IVA, RETIVA, RETISR, TOTAL, NOMBRE, EXTRA };
    struct Sumas {
        qint64 importe = 0, iva = 0, retIva = 0, retIsr = 0, total = 0;
        void suma(const Sumas &o);
    };

    // `totalParte`: "Total por Cliente" or "Total por Proveedor".
    ListaFacturas(MarcoReporte &marco, QTableView *grid, const QString &totalParte);

    // The list's borders: the header row boxed, a rule under it, and the
    // amounts of the rows in `filasTotales` boxed.
    static void PonBordes(MarcoReporte &marco, QTableView *grid, const QList<int> &filasTotales);

    // Empties the list (first step of a run).
    void Inicia();
    // One invoice of party `idParte` (a new party gets its header row after
    // the previous party's total).
    void Factura(qint64 idParte, const QString &nombre, const QString &fecha, const QString &numero, const Sumas &s,
                 const QString &extra = {});
    // The last party's total (also for an empty list) and the list's total
    // labelled `totalGeneral` under the party name `nombreGeneral`; merges
    // the label cells and gives the rows whose first column reads "Total".
    QList<int> Termina(const QString &totalGeneral, const QString &nombreGeneral);
    // The name of the last party listed ("0   " before any).
    const QString &Anterior() const { return anterior_; }

private:
    int renglon(const QString &texto, const QString &numero, const Sumas &s, const QString &nombre,
                const QString &extra, bool total);

    MarcoReporte &marco_;
    QTableView *grid_;
    ModeloRejilla *m_ = nullptr;
    QString totalParte_;
    Sumas parte_, general_;
    qint64 idAnterior_ = 0;
    QString anterior_ = QStringLiteral("0   ");
    QList<int> uniones_, unionesParte_;
};
