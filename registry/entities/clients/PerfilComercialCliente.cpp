#include "registry/entities/clients/PerfilComercialCliente.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "registry/entities/clients/VerificacoesCliente.h"

namespace torka::registry {

namespace {

const std::array<Classificacao, 5> kClassificacoes = {{
    {"ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO", "TORKA_FIN.CLIENTE_TAMANHO", "Tamanho Cliente não Cadastrado!",
     false, false, true},
    {"ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM", "TORKA_FIN.CLIENTE_METRAGEM",
     "Metragem Cliente não Cadastrada para este Tipo de Atendimento!", true, true, true},
    {"ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO", "TORKA_FIN.CLIENTE_FUNCIONARIOS",
     "Funcionário Cliente não Cadastrado!", true, true, true},
    {"ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS", "TORKA_VEN.PUBLICO_VENDAS", "Publico Vendas não Cadastrado!", false,
     false, false},
    {"ID_CLIENTE_NIVEIS", "NIVEL", "TORKA_FIN.CLIENTE_NIVEIS", "Níveis Cliente não Cadastrado!", true, false, true},
}};

} // namespace

const std::array<Classificacao, 5>& Classificacoes() { return kClassificacoes; }

void PerfilComercial::editando()
{
    if (cliente_.State() != db::DataSetState::Edit && cliente_.State() != db::DataSetState::Insert)
        cliente_.Edit();
}

std::optional<Recusa> PerfilComercial::SaidaClassificacao(const char* campo)
{
    const Classificacao* c = nullptr;
    for (const Classificacao& k : kClassificacoes)
        if (qstrcmp(k.campo, campo) == 0)
            c = &k;
    if (!c)
        return std::nullopt;
    editando();
    db::Field& id = cliente_.FieldByName(QLatin1String(c->campo));
    db::Field& descricao = cliente_.FieldByName(QLatin1String(c->descricao));
    const double atendimento = cliente_.FieldByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).AsFloat();
    if (c->exigeAtendimento && atendimento == 0 && id.AsFloat() != 0)
        return RecusaAviso(QStringLiteral("É Necessário Informar o Tipo de Atendimento!"), c->campo);
    if (id.IsNull() || id.AsFloat() == 0) {
        descricao.Clear();
        if (c->zeroLimpaId)
            id.Clear();
        return std::nullopt;
    }
    QString sql = QStringLiteral("SELECT DESCRICAO FROM %1 WHERE %2 = :ID").arg(QLatin1String(c->tabela), QLatin1String(c->campo));
    if (c->doAtendimento)
        sql += QStringLiteral(" AND %1 IN (SELECT %1 FROM TORKA_VEN.TIPO_ATENDIMENTO_ITEM WHERE ID_TIPO_ATENDIMENTO = "
                              ":ATENDIMENTO)")
                   .arg(QLatin1String(c->campo));
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("ID")).SetAsFloat(id.AsFloat());
    if (c->doAtendimento)
        q.ParamByName(QStringLiteral("ATENDIMENTO")).SetAsFloat(atendimento);
    q.Open();
    if (q.IsEmpty()) {
        descricao.Clear();
        return RecusaAviso(QString::fromUtf8(c->mensagem), c->campo);
    }
    descricao.SetValue(q.Fields(0).Value());
    return std::nullopt;
}

std::variant<QString, Recusa> PerfilComercial::PesquisaPerfil(const char* campo) const
{
    const auto lista = [](const char* chave, const char* tabela) {
        return QStringLiteral("SELECT %1 \"Código\", DESCRICAO \"Descrição\" FROM %2").arg(QLatin1String(chave), QLatin1String(tabela));
    };
    if (qstrcmp(campo, "CODIGO_TIPO_CLIENTE") == 0)
        return lista("CODIGO_TIPO_CLIENTE", "TORKA_FIN.TIPO_CLIENTE") + QStringLiteral(" ORDER BY 1");
    if (qstrcmp(campo, "ID_TIPO_ATENDIMENTO") == 0)
        return lista("ID_TIPO_ATENDIMENTO", "TORKA_VEN.TIPO_ATENDIMENTO") + QStringLiteral(" ORDER BY 1");
    for (const Classificacao& c : kClassificacoes) {
        if (qstrcmp(c.campo, campo) != 0)
            continue;
        const double atendimento = cliente_.FieldByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).AsFloat();
        if (c.exigeAtendimento && atendimento == 0)
            return RecusaAviso(QStringLiteral("É Necessário Informar o Tipo de Atendimento!"), c.campo);
        QString sql = lista(c.campo, c.tabela);
        if (c.doAtendimento)
            sql += QStringLiteral(" WHERE %1 IN (SELECT %1 FROM TORKA_VEN.TIPO_ATENDIMENTO_ITEM WHERE ID_TIPO_ATENDIMENTO = %2)")
                       .arg(QLatin1String(c.campo))
                       .arg(atendimento, 0, 'f', 0);
        return sql + QStringLiteral(" ORDER BY 1");
    }
    return Recusa{};
}

void PerfilComercial::BuscaCanalVendas()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT CV.ID_CANAL_VENDAS, CV.DESCRICAO FROM TORKA_FIN.TIPO_CLIENTE T LEFT JOIN TORKA_FIN.TIPO_CLIENTE_CANAL TC ON "
        "TC.SEQUENCIAL_TIPO_CLIENTE = T.SEQUENCIAL_TIPO_CLIENTE AND TC.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO JOIN "
        "TORKA_VEN.CANAL_VENDAS CV ON CV.ID_CANAL_VENDAS = NVL(TC.ID_CANAL_VENDAS, T.ID_CANAL_VENDAS) WHERE "
        "T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE"));
    q.ParamByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).SetAsFloat(cliente_.FieldByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).AsFloat());
    q.ParamByName(QStringLiteral("CODIGO_TIPO_CLIENTE")).SetAsFloat(cliente_.FieldByName(QStringLiteral("CODIGO_TIPO_CLIENTE")).AsFloat());
    q.Open();
    cliente_.FieldByName(QStringLiteral("ID_CANAL_VENDAS")).SetValue(q.IsEmpty() ? Variant() : q.Fields(0).Value());
    cliente_.FieldByName(QStringLiteral("DESCRICAO_CANAL_VENDAS")).SetValue(q.IsEmpty() ? Variant() : q.Fields(1).Value());
}

std::optional<Recusa> PerfilComercial::SaidaTipoCliente()
{
    editando();
    const auto campo = [this](const char* nome) -> db::Field& { return cliente_.FieldByName(QLatin1String(nome)); };
    const double codigo = campo("CODIGO_TIPO_CLIENTE").AsFloat();
    if (codigo != 0 && codigo != vCodigoTipoClienteOld) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT DESCRICAO, SEQUENCIAL_TIPO_CLIENTE, DETALHES, NVL(UTILIZA_TABELA_PRECO_PADRAO, 0), "
                                       "SEQUENCIAL_TABELA_PRECO FROM TORKA_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = :CODIGO"));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(codigo);
        q.Open();
        if (q.IsEmpty())
            return RecusaAviso(QStringLiteral("Tipo Cliente não Cadastrado!"), "CODIGO_TIPO_CLIENTE");
        vCodigoTipoClienteOld = codigo;
        campo("DESCRICAO_TIPO_CLIENTE").SetValue(q.Fields(0).Value());
        campo("SEQUENCIAL_TIPO_CLIENTE").SetValue(q.Fields(1).Value());
        campo("DETALHE_TIPO_CLIENTE").SetValue(q.Fields(2).Value());
        campo("UTILIZA_TABELA_PRECO_PADRAO").SetValue(q.Fields(3).Value());
        campo("TIPO_CLIENTE_SEQ_TABELA_PRECO").SetValue(q.Fields(4).Value());
        if (campo("ID_TIPO_ATENDIMENTO").AsFloat() != 0)
            BuscaCanalVendas();
    }
    if (codigo == 0) {
        for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE", "ID_CANAL_VENDAS",
                              "DESCRICAO_CANAL_VENDAS"})
            campo(c).Clear();
        campo("UTILIZA_TABELA_PRECO_PADRAO").SetValue(Variant(0));
        vCodigoTipoClienteOld = 0;
    }
    V_UtilizaTabelaPrecoPadrao = campo("UTILIZA_TABELA_PRECO_PADRAO").AsInteger() == 1;
    const double sequencial = campo("SEQUENCIAL_TIPO_CLIENTE").AsFloat();
    if (sequencial != V_SequencialTipoCliente_OLD && V_UtilizaTabelaPrecoPadrao && atualizaTabelaPreco)
        atualizaTabelaPreco(campo("CODIGO_CLIENTE").AsFloat(), sequencial);
    V_SequencialTipoCliente_OLD = sequencial;
    return std::nullopt;
}

std::optional<Recusa> PerfilComercial::SaidaTipoAtendimento()
{
    editando();
    const auto campo = [this](const char* nome) -> db::Field& { return cliente_.FieldByName(QLatin1String(nome)); };
    const double id = campo("ID_TIPO_ATENDIMENTO").AsFloat();
    const auto saidas = [this]() -> std::optional<Recusa> {
        for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS"})
            if (auto r = SaidaClassificacao(c))
                return r;
        return std::nullopt;
    };
    if (id == 0) {
        for (const char* c : {"DESCRICAO_TIPO_ATENDIMENTO", "ID_CLIENTE_NIVEIS", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS",
                              "ID_TIPO_ATENDIMENTO"})
            campo(c).Clear();
        vIdTipoAtendimentoOld = 0;
        BuscaCanalVendas();
        return saidas();
    }
    if (campo("CODIGO_TIPO_CLIENTE").AsFloat() == 0)
        return RecusaAviso(QStringLiteral("É Necessário informar o Tipo de Cliente!"), "CODIGO_TIPO_CLIENTE");
    if (id == vIdTipoAtendimentoOld)
        return std::nullopt;
    vIdTipoAtendimentoOld = id;
    db::Query tipo(QStringLiteral("Data_Base"));
    tipo.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM TORKA_VEN.TIPO_ATENDIMENTO WHERE ID_TIPO_ATENDIMENTO = :ID"));
    tipo.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    tipo.Open();
    if (tipo.IsEmpty())
        return std::nullopt;
    campo("DESCRICAO_TIPO_ATENDIMENTO").SetValue(tipo.Fields(0).Value());
    db::Query itens(QStringLiteral("Data_Base"));
    itens.SQL().SetText(QStringLiteral("SELECT ID_CLIENTE_METRAGEM, ID_CLIENTE_FUNCIONARIOS, ID_CLIENTE_NIVEIS, BANDEJADO FROM "
                                       "TORKA_VEN.TIPO_ATENDIMENTO_ITEM WHERE ID_TIPO_ATENDIMENTO = :ID ORDER BY "
                                       "ID_TIPO_ATENDIMENTO_ITEM"));
    itens.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
    itens.Open();
    if (itens.IsEmpty())
        return RecusaAviso(QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"), "ID_TIPO_ATENDIMENTO");
    int i = 0;
    for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
        campo(c).SetValue(itens.Fields(i++).Value());
    if (auto r = saidas())
        return r;
    BuscaCanalVendas();
    return std::nullopt;
}

} // namespace torka::registry
