#include "finance/treasury/modalities/ModalidadeDataset.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/values/Exceptions.h"

#include <cmath>

namespace torka::modalidades {

namespace {
const QString kTag = QStringLiteral("/* PRG #6101 */\n");

// The favoured account and PIX key fall back to the supplier's registry, then to one
// active account of the supplier's entity.
QString ExpressaoColuna(const ColunaModalidade& c)
{
    const QString nome = QString::fromLatin1(c.nome);
    const QString m = QStringLiteral("M.") + QString::fromLatin1(c.armazenada);
    auto padrao = [&](const char* fornecedor, const char* entidade) {
        QString e = entidade ? QStringLiteral("NVL(TO_CHAR(F.%1), TO_CHAR(E.%2))").arg(QLatin1String(fornecedor), QLatin1String(entidade))
                             : QStringLiteral("F.%1").arg(QLatin1String(fornecedor));
        return QStringLiteral("NVL(%1, %2) %3").arg(m, e, nome);
    };
    if (nome == QLatin1String("CODIGO_BANCO_FORNECEDOR")) return padrao("CODIGO_BANCO", "CODIGO_BANCO");
    if (nome == QLatin1String("CODIGO_AGENCIA_FORNECEDOR")) return padrao("CODIGO_AGENCIA", "AGENCIA");
    if (nome == QLatin1String("DIGITO_AGENCIA_FORNECEDOR")) return padrao("DIGITO_AGENCIA", "DIGITO_AGENCIA");
    if (nome == QLatin1String("CONTA_CORRENTE_FORNECEDOR")) return padrao("CONTA_CORRENTE_FORNECEDOR", "CONTA");
    if (nome == QLatin1String("DIGITO_CONTA_FORNECEDOR")) return padrao("DIGITO_CONTA_CORRENTE", "DIGITO_CONTA");
    if (nome == QLatin1String("TIPO_PESSOA_FAVORECIDO")) return padrao("TIPO_PESSOA", nullptr);
    if (nome == QLatin1String("TIPO_CHAVE")) return padrao("TIPO_CHAVE", nullptr);
    if (nome == QLatin1String("CHAVE_PIX")) return padrao("CHAVE_PIX", nullptr);
    return QStringLiteral("%1 %2").arg(m, nome);
}

QString SomaRetorno(const char* retorno)
{
    return QStringLiteral("(SELECT NVL(SUM(M2.VALOR), 0) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE M2, "
                          "TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE "
                          "AND M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND I.RETORNO = '%1')")
        .arg(QLatin1String(retorno));
}
} // namespace

QString SqlTituloModalidade()
{
    QStringList colunas;
    for (const ColunaModalidade& c : ColunasModalidade())
        colunas << ExpressaoColuna(c);
    colunas << QStringLiteral("B1.NOME BANCO_CREDITO") << QStringLiteral("B2.NOME BANCO_MODALIDADE")
            << QStringLiteral("B2.LEIAUTE_PAGFOR LEIAUTE_PAGFOR")
            << QStringLiteral("NVL(P.CODIGO, M.CODIGO_PARAMETRO_PAG_INSS) CODIGO_PARAMETRO_PAG_INSS")
            << QStringLiteral("SUBSTR(P.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS")
            << SomaRetorno("O") + QStringLiteral(" VALOR_TOTAL_LIQUIDADO")
            << SomaRetorno("R") + QStringLiteral(" VALOR_TOTAL_REJEITADO")
            << QStringLiteral("(SELECT NVL(SUM(M3.VALOR), 0) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE M3 "
                              "WHERE M3.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO");
    for (int i = 0; i < 4; ++i)
        colunas << QStringLiteral("SUBSTR(M.LINHA_DIGITAVEL_BOLETO, %1, 12) LINHA_DIGITAVEL_BLOCO%2").arg(i * 12 + 1).arg(i + 1);
    return kTag + QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n  "))
           + QStringLiteral("\nFROM TORKA_FIN.TITULO_PAGAR_MODALIDADE M\n"
                            "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
                            "  JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                            "  LEFT JOIN TORKA_FIN.CONTA_CORRENTE_ENTIDADE E ON E.ID_CONTA_CORRENTE_ENTIDADE =\n"
                            "    (SELECT MIN(E2.ID_CONTA_CORRENTE_ENTIDADE) FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE E2\n"
                            "      WHERE E2.ID_ENTIDADE = F.ID_ENTIDADE AND E2.ATIVA = 1)\n"
                            "  LEFT JOIN TORKA_FIN.BANCO B1 ON B1.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\n"
                            "  LEFT JOIN TORKA_FIN.BANCO B2 ON B2.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\n"
                            "  LEFT JOIN TORKA_RH.PARAMETRO_PAGAMENTO_INSS P ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS\n"
                            "WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
}

QString InsertTituloModalidade()
{
    QStringList colunas, valores;
    for (const ColunaModalidade& c : ColunasModalidade()) {
        colunas << QString::fromLatin1(c.armazenada);
        valores << QStringLiteral(":") + QString::fromLatin1(c.nome);
    }
    // The GPS code is kept on the row too: the payment files read it there.
    colunas << QStringLiteral("CODIGO_PARAMETRO_PAG_INSS");
    valores << QStringLiteral(":CODIGO_PARAMETRO_PAG_INSS");
    return kTag + QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_MODALIDADE (") + colunas.join(QStringLiteral(", "))
           + QStringLiteral(")\nVALUES (") + valores.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString UpdateTituloModalidade()
{
    QStringList sets;
    for (const ColunaModalidade& c : ColunasModalidade())
        if (QLatin1String(c.nome) != QLatin1String("ID_TITULO_PAGAR_MODALIDADE"))
            sets << QStringLiteral("%1 = :%2").arg(QLatin1String(c.armazenada), QLatin1String(c.nome));
    sets << QStringLiteral("CODIGO_PARAMETRO_PAG_INSS = :CODIGO_PARAMETRO_PAG_INSS");
    return kTag + QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET ") + sets.join(QStringLiteral(",\n  "))
           + QStringLiteral("\nWHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
}

QString DeleteTituloModalidade()
{
    return kTag + QStringLiteral("DELETE FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                 "WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
}

QString SqlTotalModalidade()
{
    return kTag + QStringLiteral(
               "SELECT (SELECT NVL(SUM(M.VALOR), 0) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE M\n"
               "         WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)\n"
               "     - (SELECT NVL(SUM(M.VALOR), 0) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE M, TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
               "         WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE\n"
               "           AND M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND I.RETORNO = 'R') VALOR_TOTAL,\n"
               "       (SELECT NVL(SUM(M.VALOR), 0) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE M\n"
               "         WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
               "           AND EXISTS (SELECT 1 FROM TORKA_FIN.PAGAMENTO_TITULO P\n"
               "                        WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)) VALOR_MODALIDADE_BAIXADA\n"
               "FROM DUAL");
}

ModalidadeDataset::ModalidadeDataset()
{
    Q_Titulo_Modalidade.Name = QStringLiteral("Q_Titulo_Modalidade");
    Q_Titulo_Modalidade.SQL().SetText(SqlTituloModalidade());
    Q_Titulo_Modalidade.SetCachedUpdates(true);
    Upd_Titulo_Modalidade.InsertSQL().SetText(InsertTituloModalidade());
    Upd_Titulo_Modalidade.ModifySQL().SetText(UpdateTituloModalidade());
    Upd_Titulo_Modalidade.DeleteSQL().SetText(DeleteTituloModalidade());
    Q_Titulo_Modalidade.SetUpdateObject(&Upd_Titulo_Modalidade);
    DS_Titulo_Modalidade.SetDataSet(&Q_Titulo_Modalidade);
    Q_Total_Modalidade.Name = QStringLiteral("Q_Total_Modalidade");
    Q_Total_Modalidade.SQL().SetText(SqlTotalModalidade());

    Q_Titulo_Modalidade.AfterInsert = [this](db::Dataset&) { DepoisDeInserir(); };
    Q_Titulo_Modalidade.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    Q_Titulo_Modalidade.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                                  "VALOR_OUTRAS_ENTIDADES"})
            if (db::Field* f = d.FindField(QLatin1String(campo)))
                f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
}

void ModalidadeDataset::Abre(const TituloDaModalidade& titulo)
{
    titulo_ = titulo;
    Reabre();
}

void ModalidadeDataset::Reabre()
{
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo_.sequencial);
    Q_Titulo_Modalidade.Open();
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo_.sequencial);
    Q_Total_Modalidade.Open();
}

double ModalidadeDataset::ValorTotal()
{
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo_.sequencial);
    Q_Total_Modalidade.Open();
    return Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat();
}

double ModalidadeDataset::ValorBaixado()
{
    if (!Q_Total_Modalidade.Active())
        ValorTotal();
    return Q_Total_Modalidade.FieldByName(QStringLiteral("VALOR_MODALIDADE_BAIXADA")).AsFloat();
}

LinhaModalidade ModalidadeDataset::LinhaAtual() const
{
    LinhaModalidade l;
    const db::Query& q = Q_Titulo_Modalidade;
    for (int i = 0; i < q.FieldCount(); ++i)
        l.Define(q.Fields(i).FieldName(), q.Fields(i).Value());
    return l;
}

void ModalidadeDataset::EscreveLinha(const LinhaModalidade& linha)
{
    const LinhaModalidade atual = LinhaAtual();
    for (const QString& nome : linha.Nomes()) {
        db::Field* f = Q_Titulo_Modalidade.FindField(nome);
        if (!f || atual.Valor(nome) == linha.Valor(nome))
            continue;
        const Variant v = linha.Valor(nome);
        if (v.isNull())
            f->Clear();
        else
            f->SetValue(v);
    }
}

void ModalidadeDataset::DepoisDeInserir()
{
    OrigemNovaModalidade o;
    o.id = ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    o.sequencialTitulo = titulo_.sequencial;
    o.valorAtualizado = titulo_.valorAtualizado;
    o.valorTotal = ValorTotal();
    o.valorBaixado = ValorBaixado();
    o.tipoContaFornecedor = RetornaCampo(QStringLiteral("TORKA_MAT.FORNECEDOR"), QStringLiteral("TIPO_CONTA"),
                                         QStringLiteral("CODIGO_FORNECEDOR"), QString(), Variant(titulo_.codigoFornecedor))
                                .AsString();
    LinhaModalidade l = LinhaAtual();
    DefaultsNovaModalidade(l, o);
    EscreveLinha(l);
}

void ModalidadeDataset::AntesDeGravar()
{
    // The grid's values are part of the row the rules see.
    if (GravaCamposBoleto)
        GravaCamposBoleto();
    ContextoPostagem c;
    const Variant validar = RetornaConfiguracao(QStringLiteral("validar_cnpj_cpf"));
    c.validarCnpjCpf = !validar.isNull() && validar.AsFloat() == 1;
    c.leiautePagfor = LeiautePagfor ? LeiautePagfor() : QString();
    c.inserindo = Q_Titulo_Modalidade.State() == db::DataSetState::Insert;
    c.valorAnterior = c.inserindo ? 0 : Q_Titulo_Modalidade.FieldByName(QStringLiteral("VALOR")).OldValue().AsFloat();
    c.valorTotal = ValorTotal();
    c.valorBaixado = ValorBaixado();
    c.tituloValor = titulo_.valor;
    c.tituloValorAberto = titulo_.valorAberto;
    c.tituloValorAtualizado = titulo_.valorAtualizado;
    c.tituloValorLiquido = titulo_.valorLiquido;
    c.aCentavos = ArredondaValor ? ArredondaValor : [](double v) { return std::nearbyint(v * 100) / 100; };
    LinhaModalidade linha = LinhaAtual();
    if (Resultado r = RegrasPostagem(linha, c)) {
        if (Foca)
            Foca(r->foco);
        MostraRecusa(*r);
    }
    EscreveLinha(linha);
}

void ModalidadeDataset::Grava()
{
    db::Database& banco = db::Database::ByName(Q_Titulo_Modalidade.DatabaseName());
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        if (Q_Titulo_Modalidade.State() == db::DataSetState::Insert || Q_Titulo_Modalidade.State() == db::DataSetState::Edit)
            Q_Titulo_Modalidade.Post();
        Q_Titulo_Modalidade.ApplyUpdates();
        if (propria)
            banco.Commit();
        Q_Titulo_Modalidade.CommitUpdates();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        if (Q_Titulo_Modalidade.State() == db::DataSetState::Browse && Q_Titulo_Modalidade.UpdatesPending())
            Q_Titulo_Modalidade.Edit();
        throw;
    }
}

} // namespace torka::modalidades
