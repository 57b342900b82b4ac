/*
 * Holds a report grid's texts, row styles and background ranges and serves them to Qt views as a
 * table model. Texts that are not null end in escribe, which puts the characters in one shared
 * buffer and leaves each cell an offset and a length. The style vector has one entry per row and
 * so defines the row count; the cell vector keeps that count times the column count. Adding or
 * removing rows sends no signal, so views learn of it through inicia and termina. The free
 * functions at the end colour a rectangle of cells and then notify the views.
 */
#include "platform/sheet/ModeloRejilla.h"

#include "platform/money/AmountText.h"
#include "platform/sheet/EstiloRejilla.h"
#include "platform/ui/GridStyles.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include <QFont>

// A negative count becomes 0. The count then stays fixed, because a cell is found at fila *
// columnas_ + col.
ModeloRejilla::ModeloRejilla(int columnas, QObject *parent)
    : QAbstractTableModel(parent), columnas_(std::max(0, columnas)) {}

int ModeloRejilla::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(estilos_.size());
}
int ModeloRejilla::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : columnas_;
}

QVariant ModeloRejilla::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= int(estilos_.size())) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return celda(index.column(), index.row());
        case Qt::FontRole: {
            const quint8 e = estilos_[size_t(index.row())];
            // A data row without style bits answers nothing, so the view keeps its own font; a
            // title row is bold whatever its bits say.
            if (e == 0 && index.row() >= filasFijas) return {};
            QFont font;
            font.setBold((e & Negrita) || index.row() < filasFijas);
            font.setUnderline(e & Subrayada);
            return font;
        }
        case Qt::BackgroundRole: {
            const QColor c = fondo(index.column(), index.row());
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::TextAlignmentRole:
            if (index.row() < filasFijas) return int(Qt::AlignCenter);
            if (size_t(index.row()) < estilos_.size() && (estilos_[size_t(index.row())] & Centrada))
                return int(Qt::AlignCenter);
            return int(alineacion.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
        default:
            return {};
    }
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable && editable(index.column(), index.row())) f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloRejilla::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !editable || !editable(index.column(), index.row())) return false;
    // With `editado` set, the model neither stores the text nor notifies the views: both are left
    // to the callback, whose answer is returned.
    if (editado) return editado(index.column(), index.row(), value.toString());
    ponCelda(index.column(), index.row(), value.toString());
    avisaFilas(index.row(), index.row());
    return true;
}

void ModeloRejilla::avisaFilas(int desde, int hasta) {
    // A range that reaches past the last row is dropped whole, not cut, so callers clamp first, as
    // pintaRangoRejilla does.
    if (enLote_ || desde > hasta || hasta >= rowCount()) return;
    emit dataChanged(index(desde, 0), index(hasta, columnas_ - 1));
}

QString ModeloRejilla::celda(int col, int fila) const {
    if (fila < 0 || fila >= int(estilos_.size()) || col < 0 || col >= columnas_) return {};
    const Celda &c = celdas_[size_t(fila) * size_t(columnas_) + size_t(col)];
    if (c.inicio == kNula) return {};
    // An empty text written is empty, not null, as it was given.
    static const char16_t vacio[1] = {0};
    // QString makes a null string from a null pointer, which textos_.data() may be while the
    // buffer is empty; the static character keeps an empty text from turning null.
    const char16_t *t = c.largo ? textos_.data() + c.inicio : vacio;
    return QString(reinterpret_cast<const QChar *>(t), qsizetype(c.largo));
}

// Only a text no longer than the current one reuses its place. A cell with 10 characters at offset
// 100 that takes 4 stays at 100 with length 4; a later text of 7 goes to the end, because the
// freed places are no longer counted. `texto` must not point into textos_, which can move here.
void ModeloRejilla::escribe(Celda &c, const char16_t *texto, size_t largo) {
    if (c.inicio != kNula && largo <= c.largo) {
        std::copy_n(texto, largo, textos_.data() + c.inicio);
        c.largo = quint32(largo);
        return;
    }
    // Offsets are 32 bits and kNula is reserved, so the buffer must stay below it. compacta may
    // move the old text of `c`, which still counts as live; if room is short even then, the throw
    // leaves that text in place.
    if (textos_.size() + largo >= size_t(kNula)) {
        compacta();
        if (textos_.size() + largo >= size_t(kNula)) throw std::length_error("la rejilla no cabe en memoria");
    }
    c.inicio = quint32(textos_.size());
    c.largo = quint32(largo);
    textos_.insert(textos_.end(), texto, texto + largo);
}

// Copies the live texts in row order and moves each offset along. With cells at {0, 1} and {4, 2},
// the new buffer holds 3 characters and the second cell starts at 1.
void ModeloRejilla::compacta() {
    size_t total = 0;
    for (const Celda &c : celdas_)
        if (c.inicio != kNula) total += c.largo;
    std::vector<char16_t> vivos;
    vivos.reserve(total);
    for (Celda &c : celdas_) {
        if (c.inicio == kNula) continue;
        const auto desde = textos_.cbegin() + std::ptrdiff_t(c.inicio);
        c.inicio = quint32(vivos.size());
        vivos.insert(vivos.end(), desde, desde + std::ptrdiff_t(c.largo));
    }
    // Assigning, rather than swapping, keeps the capacity textos_ already has for the next fill.
    textos_.assign(vivos.cbegin(), vivos.cend());
}

void ModeloRejilla::ponCelda(int col, int fila, const QString &texto) {
    if (fila < 0 || col < 0 || col >= columnas_) return;
    while (fila >= int(estilos_.size())) agregaFila();
    // Taken only after the rows are added, since agregaFila can move the cell vector and leave a
    // reference dangling.
    Celda &c = celdas_[size_t(fila) * size_t(columnas_) + size_t(col)];
    if (texto.isNull()) {
        c = Celda{};
        return;
    }
    escribe(c, reinterpret_cast<const char16_t *>(texto.constData()), size_t(texto.size()));
}

void ModeloRejilla::ponUtf8(int col, int fila, const char *texto, int largo) {
    char16_t buf[128];
    // Only a short text of ASCII alone: any other as a string.
    bool ascii = largo > 0 && largo <= int(std::size(buf));
    // A UTF-8 byte below 0x80 is its own UTF-16 unit, so widening is enough. The first higher byte
    // ends the loop and the whole text is converted again from the start.
    for (int i = 0; ascii && i < largo; ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        ascii = b < 0x80;
        buf[i] = char16_t(b);
    }
    if (!ascii) {
        ponCelda(col, fila, QString::fromUtf8(texto, largo));
        return;
    }
    if (fila < 0 || col < 0 || col >= columnas_) return;
    while (fila >= int(estilos_.size())) agregaFila();
    escribe(celdas_[size_t(fila) * size_t(columnas_) + size_t(col)], buf, size_t(largo));
}

void ModeloRejilla::ponImporte(int col, int fila, qint64 diezmilesimos) {
    if (fila < 0 || col < 0 || col >= columnas_) return;
    while (fila >= int(estilos_.size())) agregaFila();
    char16_t buf[qv::kLargoConMascara];
    // The amount's text ends at the end of `buf` and starts at the returned index, so its length
    // is the buffer size minus `i`. A raw 12345600 stands for 1234.56.
    const int i = qv::conMascaraEn(qv::Currency::fromRaw(diezmilesimos), 2, buf);
    escribe(celdas_[size_t(fila) * size_t(columnas_) + size_t(col)], buf + i, size_t(qv::kLargoConMascara - i));
}

// Zero and negative amounts write a null text, which also wipes what the cell held before.
void ModeloRejilla::ponPositivo(int col, int fila, qint64 diezmilesimos) {
    if (diezmilesimos > 0)
        ponImporte(col, fila, diezmilesimos);
    else
        ponCelda(col, fila, QString());
}

// Cells and style grow together; every index computed from row and column relies on that.
int ModeloRejilla::agregaFila() {
    celdas_.resize(celdas_.size() + size_t(columnas_));
    estilos_.push_back(0);
    return int(estilos_.size()) - 1;
}

// Only capacity changes, not the row count, and the character buffer is not reserved.
void ModeloRejilla::reservaFilas(int filas) {
    if (filas <= 0) return;
    const size_t total = estilos_.size() + size_t(filas);
    celdas_.reserve(total * size_t(columnas_));
    estilos_.reserve(total);
}

void ModeloRejilla::recorta(int filas) {
    filas = std::max(0, filas);
    if (int(estilos_.size()) <= filas) return;
    celdas_.resize(size_t(filas) * size_t(columnas_));
    estilos_.resize(size_t(filas));
    // Must follow the resize: compacta keeps the texts of the cells still present, so with 0 rows
    // left the buffer ends empty.
    compacta();
    for (auto it = fondos_.begin(); it != fondos_.end();) it = it.key() >= filas ? fondos_.erase(it) : std::next(it);
}

// The removed row's characters stay in the buffer until the next compacta; the other cells keep
// their offsets.
void ModeloRejilla::quitaFila(int fila) {
    if (fila < 0 || fila >= int(estilos_.size())) return;
    const auto desde = celdas_.begin() + std::ptrdiff_t(fila) * columnas_;
    celdas_.erase(desde, desde + columnas_);
    estilos_.erase(estilos_.begin() + fila);
    if (fondos_.isEmpty()) return;
    // The rows below move up, their backgrounds with them.
    QHash<int, QList<Fondo>> fondos;
    // Built in a second hash so that a moved key cannot overwrite one still to be moved. Removing
    // row 3 turns key 5 into 4 and leaves key 2 alone.
    for (auto it = fondos_.cbegin(); it != fondos_.cend(); ++it)
        if (it.key() != fila) fondos.insert(it.key() > fila ? it.key() - 1 : it.key(), it.value());
    fondos_ = std::move(fondos);
}

// Sets bold and underline together and keeps only the centred bit. A row with 7 (all three) given
// bold alone becomes 5, so its underline goes.
void ModeloRejilla::ponNegrita(int fila, bool negrita, bool subrayada) {
    if (fila < 0 || fila >= int(estilos_.size())) return;
    estilos_[size_t(fila)] =
        quint8((estilos_[size_t(fila)] & Centrada) | (negrita ? Negrita : 0) | (subrayada ? Subrayada : 0));
}
void ModeloRejilla::ponCentrada(int fila, bool centrada) {
    if (fila < 0 || fila >= int(estilos_.size())) return;
    estilos_[size_t(fila)] = quint8(centrada ? estilos_[size_t(fila)] | Centrada : estilos_[size_t(fila)] & ~Centrada);
}
// Tells the style bit only: a title row that data() shows bold answers false unless ponNegrita
// marked it.
bool ModeloRejilla::esNegrita(int fila) const {
    return fila >= 0 && fila < int(estilos_.size()) && (estilos_[size_t(fila)] & Negrita);
}
bool ModeloRejilla::esSubrayada(int fila) const {
    return fila >= 0 && fila < int(estilos_.size()) && (estilos_[size_t(fila)] & Subrayada);
}

void ModeloRejilla::ponFondo(int fila, int desde, int hasta, const QColor &color) {
    if (fila < 0 || fila >= int(estilos_.size())) return;
    // The latest colour of a cell wins; ranges it covers whole are dropped,
    // so painting and clearing the same cells again and again keeps one.
    QList<Fondo> &fondos = fondos_[fila];
    fondos.removeIf([&](const Fondo &f) { return f.first.first >= desde && f.first.second <= hasta; });
    // Clearing part of a wider range needs an invalid colour on top. With 0 to 5 painted, clearing
    // 2 to 3 adds an invalid range that hides the older colour there, while column 1 keeps it.
    // With no range left there is nothing to hide.
    if (color.isValid())
        fondos.append({{desde, hasta}, color});
    else if (!fondos.isEmpty())
        fondos.append({{desde, hasta}, QColor()});
    if (fondos.isEmpty()) fondos_.remove(fila);
}

QColor ModeloRejilla::fondo(int col, int fila) const {
    const auto it = fondos_.constFind(fila);
    if (it == fondos_.cend()) return {};
    // Searched from the newest range back, and the first match decides even when its colour is
    // invalid.
    for (auto f = it->crbegin(); f != it->crend(); ++f)
        if (col >= f->first.first && col <= f->first.second) return f->second;
    return {};
}

namespace qv::sheet {

namespace {
void pintaRangoRejilla(ModeloRejilla &m, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal,
                       const QColor &color) {
    // Rows are clamped to the grid, so asking for -2 to 500 in a grid of 10 rows paints 0 to 9 and
    // sends one notification.
    const int primera = std::max(filaInicial, 0), ultima = std::min(filaFinal, m.rowCount() - 1);
    if (primera > ultima || columnaInicial > columnaFinal) return;
    for (int f = primera; f <= ultima; ++f) m.ponFondo(f, columnaInicial, columnaFinal, color);
    m.avisaFilas(primera, ultima);
}
}  // namespace

bool pintaEstiloRejilla(ModeloRejilla &modelo, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal,
                        const QString &estilo, const QString &tipoFila) {
    pintaRangoRejilla(modelo, filaInicial, filaFinal, columnaInicial, columnaFinal,
                      qv::ui::colorEstiloFila(estilo, tipoFila));
    return true;
}

bool limpiaColoresRejilla(ModeloRejilla &modelo, int filaInicial, int filaFinal, int columnaInicial,
                          int columnaFinal) {
    // The invalid colour makes ponFondo clear instead of paint.
    pintaRangoRejilla(modelo, filaInicial, filaFinal, columnaInicial, columnaFinal, QColor());
    return true;
}

}  // namespace qv::sheet
