/*
 * Serves ledger rows to a table view and builds a cell's text just when that cell is asked for.
 * asigna swaps in the whole row vector inside one model reset; after that data answers from the
 * stored rows and writes nothing. texto decides what a cell says, so the display role and a caller
 * reading a cell directly get the same string. Alignment, background and bold are worked out from
 * the row's type and flags at each request.
 */
#include "accounting/polizas/ModeloAuxiliar.h"

#include <QFont>

ModeloAuxiliar::ModeloAuxiliar(int columnas, QObject *parent) : QAbstractTableModel(parent), columnas_(columnas) {}

int ModeloAuxiliar::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(renglones_.size());
}

int ModeloAuxiliar::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : columnas_; }

QString ModeloAuxiliar::etiquetaSaldoInicial() { return QStringLiteral("Saldo inicial: "); }

const QColor &ModeloAuxiliar::azulCielo() {
    static const QColor c(0xA6, 0xCA, 0xF0);
    return c;
}

const QColor &ModeloAuxiliar::amarillo() {
    static const QColor c(Qt::yellow);
    return c;
}

// Raw amounts are ten-thousandths, so 12345600 gives 123456 cents and then "1,234.56". The sign is
// set aside first because the whole part of -5 cents is 0 and would lose it; the result is
// "-0.05".
QString ModeloAuxiliar::formato(qv::Currency importe) {
    // "###,###,##0.00": rounded to cents, thousands grouped by commas.
    const qint64 centavos = importe.rounded(2).raw() / 100;
    const bool negativo = centavos < 0;
    const quint64 a = negativo ? quint64(-centavos) : quint64(centavos);
    QString entero = QString::number(a / 100);
    // Commas go in from the right, so positions still to come do not shift: 1234567 gets one at 4,
    // then one at 1.
    for (int i = int(entero.size()) - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char(','));
    const QString t = entero + QLatin1Char('.') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + t : t;
}

QString ModeloAuxiliar::texto(int fila, int columna) const {
    if (fila < 0 || fila >= int(renglones_.size())) return {};
    const Renglon &r = renglones_[size_t(fila)];
    if (columna >= 0 && columna < 3) return r.texto[columna];
    if (columna >= 3 && columna < 6) {
        // Bit 0 of hay stands for column 3. An amount of zero with its bit set shows "0.00", while
        // an unset bit leaves the cell blank.
        if (r.hay & (1u << (columna - 3))) return formato(qv::Currency::fromRaw(r.importe[columna - 3]));
        if (columna == 3 && (r.tipo == Tipo::EncabezadoMayor || r.tipo == Tipo::EncabezadoSubcuenta))
            return etiquetaSaldoInicial();
        return {};
    }
    if (columna == 6) return r.mayor;
    return {};
}

QVariant ModeloAuxiliar::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(renglones_.size())) return {};
    const Renglon &r = renglones_[size_t(index.row())];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return texto(index.row(), c);
    case Qt::TextAlignmentRole:
        if (r.tipo == Tipo::Totales && c >= 1 && c <= 2) return int(Qt::AlignRight | Qt::AlignVCenter);
        // Has to precede the rule for columns 3 to 5, which would align the label to the right.
        if ((r.tipo == Tipo::EncabezadoMayor || r.tipo == Tipo::EncabezadoSubcuenta) && c == 3)
            return int(Qt::AlignCenter);
        if (c >= 3 && c <= 5) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (r.azul && c <= 1) return azulCielo();
        if (r.tipo == Tipo::Totales && c >= 1 && c <= 4) return amarillo();
        return {};
    case Qt::FontRole:
        if (r.negrita || (r.negritaSaldo && c == 5)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloAuxiliar::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    static const char *titulos[] = {"Fecha", "Descripción", "Póliza No.", "Cargo", "Abono", "Saldo",
                                    "Nom cta mayor", "Nom subcta", "Cargos May", "Abonos May", "Saldos May"};
    return section >= 0 && section < 11 ? QString::fromUtf8(titulos[section]) : QVariant();
}

void ModeloAuxiliar::asigna(std::vector<Renglon> renglones) {
    beginResetModel();
    renglones_ = std::move(renglones);
    endResetModel();
}

void ModeloAuxiliar::limpia() { asigna({}); }
