#include "finance/return_files/ReturnJob.h"

#include "finance/return_files/ReturnReaders.h"
#include "platform/values/ListCell.h"

namespace torka::returns {

namespace {

QString numberText(const std::optional<std::int64_t>& v)
{
    return v ? QString::number(*v) : QString();
}

QString amountText(const std::optional<Currency>& v)
{
    if (!v)
        return {};
    const std::int64_t cents = v->cents();
    const std::int64_t whole = cents / 100;
    const int rest = static_cast<int>(std::abs(cents % 100));
    return QStringLiteral("%1%2,%3")
        .arg(cents < 0 && whole == 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(rest, 2, 10, QLatin1Char('0'));
}

QString dateText(const std::optional<QDate>& v)
{
    return v ? v->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The screen of a job: the file path it was given, the mode, and what the
// reader leaves there.
class JobScreen : public ReturnScreen {
public:
    explicit JobScreen(QString path) : path_(std::move(path)) {}
    QString returnFilePath() const override { return path_; }
    int modoRetorno() const override { return modo; }
    void setModoRetorno(int m) override { modo = m; }
    void setCaption(const QString& c) override { caption = c; }
    void setProcessEnabled(bool e) override { processEnabled = e; }
    void clearRows() override { rows.clear(); }
    void setRows(const std::vector<ReturnRow>& r) override { rows = r; }
    void showRefusal(const QString& m) override { refusal = m; }
    void showWarnings(const std::vector<ReturnWarning>& w) override { warnings = w; }

    int modo = 0;
    QString caption = kCaptionAgendamento;  // the caption the screen is created with
    bool processEnabled = false;
    std::vector<ReturnRow> rows;
    QString refusal;
    std::vector<ReturnWarning> warnings;

private:
    QString path_;
};

} // namespace

QString columnText(const ReturnRow& row, Column column)
{
    switch (column) {
    case Column::ID: return QString::number(row.id);
    case Column::SITUACAO: return row.situacao;
    case Column::CGC: return row.cgc;
    case Column::FORNECEDOR: return row.fornecedor;
    case Column::BANCO: return numberText(row.banco);
    case Column::AGENCIA: return row.agencia;
    case Column::DIGITO_AGENCIA: return row.digitoAgencia;
    case Column::CONTA_CORRENTE: return numberText(row.contaCorrente);
    case Column::DIGITO_CONTA_CORRENTE: return row.digitoContaCorrente;
    case Column::CAMPO_TOTAL: return row.campoTotal;
    case Column::NUMERO_PAGAMENTO: return row.numeroPagamento;
    case Column::VALOR_DOCUMENTO: return amountText(row.valorDocumento);
    case Column::VALOR_PAGAMENTO: return amountText(row.valorPagamento);
    case Column::TIPO_DOCUMENTO: return numberText(row.tipoDocumento);
    case Column::FORMA_PAGAMENTO: return numberText(row.formaPagamento);
    case Column::DATA_VENCIMENTO: return dateText(row.dataVencimento);
    case Column::DATA_PAGAMENTO: return dateText(row.dataPagamento);
    case Column::IR1: return row.ir[0];
    case Column::IR2: return row.ir[1];
    case Column::IR3: return row.ir[2];
    case Column::IR4: return row.ir[3];
    case Column::IR5: return row.ir[4];
    case Column::NUMERO_TITULO: return row.numeroTitulo;
    case Column::TIPO: return row.tipo;
    case Column::CODIGO_BANCO: return numberText(row.codigoBanco);
    case Column::ID_TITULO_PAGAR_MODALIDADE: return numberText(row.idTituloPagarModalidade);
    case Column::PROCESSAR: return numberText(row.processar);
    case Column::AGENDAMENTO: return numberText(row.agendamento);
    }
    return {};
}

int runReturnJob(const QString& reader, const QString& path, ItemLookup& lookup, QTextStream& out,
                 QTextStream& err)
{
    const ReaderEntry* entry = findReader(reader);
    if (!entry) {
        QStringList names;
        for (const ReaderEntry& e : returnReaders())
            names << QString::fromLatin1(e.name);
        err << QStringLiteral("Banco ou leitor de retorno desconhecido: %1 (use um de: %2)\n")
                   .arg(reader, names.join(QStringLiteral(", ")));
        return 2;
    }
    JobScreen screen(path);
    try {
        entry->process(screen, lookup);
    } catch (const Exception& e) {
        err << e.Message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    if (!screen.refusal.isEmpty()) {
        err << screen.refusal << '\n';
        return 1;
    }
    out << QStringLiteral("Retorno: %1 (%2)\n").arg(QString::fromUtf8(entry->title), path);
    out << QStringLiteral("%1; ModoRetorno %2; Processa Retorno %3\n")
               .arg(screen.caption)
               .arg(screen.modo)
               .arg(screen.processEnabled ? QStringLiteral("habilitado") : QStringLiteral("desabilitado"));
    QStringList header;
    for (const ColumnInfo& c : returnColumns())
        header << QString::fromLatin1(c.name);
    out << header.join(u';') << '\n';
    for (const ReturnRow& row : screen.rows) {
        QStringList cells;
        for (const ColumnInfo& c : returnColumns())
            cells << PrintedListCell(columnText(row, c.column));
        out << cells.join(u';') << '\n';
    }
    out << QStringLiteral("%1 linha(s)\n").arg(screen.rows.size());
    for (const ReturnWarning& w : screen.warnings)
        err << QStringLiteral("Aviso: ") << w.message << '\n';
    return 0;
}

} // namespace torka::returns
