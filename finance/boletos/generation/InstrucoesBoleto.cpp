#include "finance/boletos/generation/InstrucoesBoleto.h"

#include "finance/boletos/engine/gbCobranca.h"
#include "platform/values/Format.h"

namespace torka::boletos::geracao {

QString Valor2(double valor) { return FormatFloat(QStringLiteral("###0.00"), valor); }
QString ValorMilhar2(double valor) { return FormatFloat(QStringLiteral(",0.00"), valor); }

namespace {

QString dataCurta(const LinhaTitulo& linha, const QString& coluna)
{
    const DateTime d = linha.Data(coluna);
    return d.days() == 0 ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

} // namespace

bool RemoveFraseDoMarcador(QString& texto, const QString& marcador)
{
    bool removeu = false;
    for (qsizetype at = texto.indexOf(marcador); at >= 0; at = texto.indexOf(marcador)) {
        // The sentence runs from the end of the one before (a full stop or a line break) to its
        // own full stop or line end; the blanks after it go with it.
        qsizetype inicio = at;
        while (inicio > 0 && texto[inicio - 1] != u'.' && texto[inicio - 1] != u'\n')
            --inicio;
        while (inicio < at && texto[inicio] == u' ')
            ++inicio;
        qsizetype fim = at + marcador.size();
        while (fim < texto.size() && texto[fim] != u'.' && texto[fim] != u'\n')
            ++fim;
        if (fim < texto.size() && texto[fim] == u'.')
            ++fim;
        while (fim < texto.size() && texto[fim] == u' ')
            ++fim;
        texto.remove(inicio, fim - inicio);
        removeu = true;
    }
    return removeu;
}

ObservacaoSubstituida SubstituirMarcadores(const QString& observacao, const LinhaTitulo& linha,
                                           const DadosObservacao& dados)
{
    ObservacaoSubstituida r;
    QString& t = r.Texto;
    t = observacao;
    const bool frases = dados.GerarObsPadraoVariaveis == 1;
    auto troca = [&t](const char16_t* marcador, const QString& valor) {
        const QString m = QString::fromUtf16(marcador);
        const bool tinha = t.contains(m);
        t.replace(m, valor);
        return tinha;
    };

    troca(u"<numero nota>", dados.NumeroNota);
    troca(u"<numero pedido>", dados.NumeroPedido);
    troca(u"<codigo cliente>", dados.CodigoCliente);
    troca(u"<codigo agente>", dados.CodigoAgente);

    const double abatimento = linha.Numero(QStringLiteral("DESCONTO_ABATIMENTO"));
    QString textoAbatimento = ValorMilhar2(abatimento);
    if (frases)
        textoAbatimento = abatimento > 0 && dados.OpcaoValor == 0
                              ? QStringLiteral(" Conceder Abatimento de R$") + ValorMilhar2(abatimento) +
                                    QStringLiteral(" sobre o Valor do Título")
                              : QString();
    r.ValorAbatimento = troca(u"<valor abatimento>", textoAbatimento);

    troca(u"<valor_multa>", Valor2(linha.Numero(QStringLiteral("VALOR_MULTA"))));

    const double dias = linha.Numero(QStringLiteral("DIAS_PROTESTO"));
    QString textoDias = FloatToStr(dias);
    if (frases)
        textoDias = dias > 0 ? QStringLiteral("Sujeito a Protesto após ") + FloatToStr(dias) +
                                   QStringLiteral(" dias do Vencimento")
                             : QString();
    else if (dias <= 0)
        r.DiasProtesto = RemoveFraseDoMarcador(t, QStringLiteral("<dias protesto>"));
    r.DiasProtesto = troca(u"<dias protesto>", textoDias) || r.DiasProtesto;

    troca(u"<valor multa>", Valor2(linha.Numero(QStringLiteral("VALOR_MULTA"))));
    troca(u"<multa>", Valor2(linha.Numero(QStringLiteral("MULTA"))));
    troca(u"<percentual multa>", Valor2(linha.Numero(QStringLiteral("MULTA"))));
    troca(u"<valor mora diaria>", Valor2(linha.Numero(QStringLiteral("MORA_DIARIA"))));
    troca(u"<percentual mora diaria>", Valor2(linha.Numero(QStringLiteral("PERCENTUAL_MORA_DIARIA"))));
    troca(u"<valor desconto>", Valor2(linha.Numero(QStringLiteral("VALOR_DESCONTO"))));
    troca(u"<percentual desconto>", Valor2(linha.Numero(QStringLiteral("DESCONTO"))));
    troca(u"<data desconto>", dataCurta(linha, QStringLiteral("DATA_DESCONTO")));
    // DATA_PROTESTO comes as the text "DD/MM/RRRR" of the selection.
    troca(u"<data protesto>", linha.Texto(QStringLiteral("DATA_PROTESTO")));
    return r;
}

LinhasInstrucao LinhasArmazenadas(const QString& observacaoSubstituida, const QStringList& instrucoes)
{
    LinhasInstrucao linhas;
    if (!observacaoSubstituida.trimmed().isEmpty()) {
        QString texto = observacaoSubstituida;
        texto.remove(u'\r');
        texto.remove(u'\n');
        // A line per sentence, up to and including its "."; text after the last "." (all
        // of an observation without one) is printed on the slip but not stored.
        for (QString& linha : linhas) {
            const qsizetype ponto = texto.indexOf(u'.');
            if (ponto < 0)
                break;
            linha = texto.left(ponto + 1).trimmed().left(70);
            texto.remove(0, ponto + 1);
        }
        return linhas;
    }
    for (int i = 0; i < 8 && i < instrucoes.size(); ++i)
        linhas[static_cast<size_t>(i)] = instrucoes[i].left(70);
    return linhas;
}

void AdicionarInstrucoesFixas(TgbTitulo& titulo, const LinhaTitulo& linha, const ContextoInstrucoesFixas& c)
{
    QStringList& inst = titulo.Instrucoes;
    const QString branco = QStringLiteral("  ");
    const double multa = linha.Numero(QStringLiteral("MULTA"));
    const double valor = linha.Numero(QStringLiteral("VALOR"));
    if (c.MetodoFaturamento == u"METODO_B" && linha.Inteiro(QStringLiteral("EMPRESA_LOCAL")) == 1) {
        inst << branco
             << (valor > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                             : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
             << branco << QStringLiteral("C.N.P.J./CEDENTE - ") + c.CnpjCedente << branco;
        if (!c.ObservacaoUsada)
            inst << branco << branco;
        inst << QStringLiteral("(") + linha.Texto(QStringLiteral("CODIGO_CLIENTE_REPRESENTANTE")) +
                    QStringLiteral(") (NF: ") + FloatToStr(linha.Numero(QStringLiteral("NOTA_SAIDA"))) + u')';
    } else if (c.MetodoFaturamento == u"METODO_E" && !c.ObservacaoUsada) {
        const QString cobrarMulta = QStringLiteral("Apos o vencimento cobrar ") + FloatToStr(multa) + u'%';
        if (c.CodigoBanco == 453) {
            titulo.EspecieDocumento = TEspecieDocumento::edFatura;
            if (c.OpcaoValor != 2)
                inst << cobrarMulta;
            inst << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
        } else if (c.BancoCorrespondente != u"320") {
            titulo.EspecieDocumento = TEspecieDocumento::edFatura;
            if (c.CodigoBanco != 1) {
                if (c.OpcaoValor != 2)
                    inst << cobrarMulta;
                inst << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
                if (!c.ObservacaoDiasProtesto)
                    inst << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
            }
        }
    } else if (c.MetodoFaturamento == u"METODO_H" && c.CodigoBanco == 107) {
        titulo.EspecieDocumento = TEspecieDocumento::edFatura;
        if (c.OpcaoValor != 2)
            inst << QStringLiteral("Após o vencimento cobrar R$") + ValorMilhar2(multa * valor) +
                        QStringLiteral(" diários, referentes a mora.");
        inst << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    if (c.OpcaoValor == 2)
        inst << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
             << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
}

} // namespace torka::boletos::geracao
