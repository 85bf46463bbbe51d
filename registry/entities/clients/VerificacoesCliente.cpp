#include "registry/entities/clients/VerificacoesCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace torka::registry {

namespace {

db::Field& Campo(db::Dataset& d, const char* nome) { return d.FieldByName(QLatin1String(nome)); }

// An empty field or one holding 0.
bool Vazio(const db::Field& f) { return f.IsNull() || f.AsString().trimmed().isEmpty() || f.AsString().trimmed() == u"0"; }

// The first row of a statement with its named parameters bound; an empty query when none.
struct Consulta {
    explicit Consulta(const char* sql) : q(QStringLiteral("Data_Base")) { q.SQL().SetText(QLatin1String(sql)); }
    Consulta& Com(const char* nome, const Variant& valor)
    {
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
        return *this;
    }
    db::Query& Abre()
    {
        q.Open();
        return q;
    }
    db::Query q;
};

Recusa Aviso(const QString& m, const char* campo = "") { return RecusaAviso(m, campo); }
Recusa Erro(const QString& m, const char* campo = "") { return Recusa{m, TipoMensagem::Erro, QLatin1String(campo)}; }
Recusa Informa(const QString& m, const char* campo = "") { return Recusa{m, TipoMensagem::Informacao, QLatin1String(campo)}; }

// The city id of a postal code (0 when it has none).
Variant CidadeDoCep(const QString& cep)
{
    Consulta c("SELECT C.ID_CIDADE FROM TORKA_FIN.CEP CEP JOIN TORKA_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE "
               "WHERE CEP.CEP = :CEP");
    db::Query& q = c.Com("CEP", Variant(cep)).Abre();
    return q.IsEmpty() ? Variant(0) : q.Fields(0).Value();
}

std::optional<Recusa> TipoCadastro(db::Dataset& d, const ConfiguracaoCliente& cfg,
                                   const std::function<void(const Recusa&)>& aviso)
{
    const QString codigo = Campo(d, "CODIGO_TIPO_CADASTRO").AsString().trimmed();
    if (codigo.isEmpty()) {
        Campo(d, "ID_TIPO_CADASTRO").Clear();
        return std::nullopt;
    }
    Consulta tipo("SELECT ID_TIPO_CADASTRO FROM TORKA_FIN.TIPO_CADASTRO WHERE CODIGO = :CODIGO");
    db::Query& q = tipo.Com("CODIGO", Variant(codigo)).Abre();
    if (q.IsEmpty())
        return Informa(QStringLiteral("Tipo Cadastro não encontrado!"), "CODIGO_TIPO_CADASTRO");
    const Variant id = q.Fields(0).Value();
    if (Campo(d, "ID_TIPO_CADASTRO").AsString() == q.Fields(0).AsString())
        return std::nullopt;
    Consulta direito("SELECT 1 FROM TORKA_FIN.TIPO_CADASTRO_USUARIO U JOIN TORKA_FIN.TIPO_CADASTRO T ON "
                     "T.ID_TIPO_CADASTRO = U.ID_TIPO_CADASTRO WHERE T.CODIGO = :CODIGO AND U.USUARIO = :USUARIO");
    if (direito.Com("CODIGO", Variant(codigo)).Com("USUARIO", Variant(cfg.usuario)).Abre().IsEmpty()) {
        if (aviso)
            aviso(Aviso(QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!")));
        return std::nullopt;
    }
    Campo(d, "ID_TIPO_CADASTRO").SetValue(id);
    return std::nullopt;
}

std::optional<Recusa> ContaContabil(db::Dataset& d)
{
    const QString conta = Campo(d, "CONTA").AsString().trimmed();
    if (conta.isEmpty()) {
        Campo(d, "CODIGO_CONTA_CONTABIL").Clear();
        return std::nullopt;
    }
    Consulta c("SELECT CODIGO_CONTA_CONTABIL, NVL(ATIVA, 1), TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
               "CODIGO_CONTA_CONTABIL) FROM TORKA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA");
    db::Query& q = c.Com("CONTA", Variant(conta)).Abre();
    if (q.IsEmpty())
        return Erro(QStringLiteral("Conta Contábil não cadastrada!"), "CONTA");
    if (q.Fields(1).AsInteger() == 0)
        return Erro(QStringLiteral("Conta Contábil informada está desativada!"), "CONTA");
    if (q.Fields(2).AsInteger() > 0)
        return Erro(QStringLiteral("A conta contábil não é do último nível !"));
    Campo(d, "CODIGO_CONTA_CONTABIL").SetValue(q.Fields(0).Value());
    return std::nullopt;
}

std::optional<Recusa> InformacaoComercial(db::Dataset& d)
{
    Consulta c("SELECT 1 FROM TORKA_VEN.TIPO_ATENDIMENTO_ITEM WHERE ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO AND "
               "NVL(BANDEJADO, 0) = :BANDEJADO AND NVL(ID_CLIENTE_METRAGEM, 0) = :ID_CLIENTE_METRAGEM AND "
               "NVL(ID_CLIENTE_FUNCIONARIOS, 0) = :ID_CLIENTE_FUNCIONARIOS AND NVL(ID_CLIENTE_NIVEIS, 0) = "
               ":ID_CLIENTE_NIVEIS");
    for (const char* n : {"ID_TIPO_ATENDIMENTO", "BANDEJADO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS",
                          "ID_CLIENTE_NIVEIS"})
        c.Com(n, Variant(Campo(d, n).AsFloat()));
    if (c.Abre().IsEmpty())
        return Aviso(QStringLiteral("Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo "
                                    "de Atendimento."));
    if (Vazio(Campo(d, "ID_CANAL_VENDAS")))
        return Aviso(QStringLiteral("Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, "
                                    "Verifique o Cadastro Tipo Cliente!"));
    return std::nullopt;
}

std::optional<Recusa> DiasFixos(db::Dataset& d)
{
    db::Field& mes = Campo(d, "DIAS_VENCIMENTO_PERMITIDOS");
    db::Field& semana = Campo(d, "DIAS_SEMANA_PERMITIDOS");
    if (Campo(d, "UTILIZA_DIAS_FIXOS_VENCIMENTO").AsInteger() != 1) {
        mes.Clear();
        semana.Clear();
        Campo(d, "TIPO_DIAS_PERMITIDOS").Clear();
        return std::nullopt;
    }
    if (Campo(d, "TIPO_DIAS_PERMITIDOS").AsString() == u"M") {
        if (mes.AsString().trimmed().isEmpty())
            return Informa(QStringLiteral("É Necessário informar os dias de vencimento!"));
        semana.Clear();
    } else {
        if (semana.AsString().trimmed().isEmpty())
            return Informa(QStringLiteral("É Necessário informar os dias da semana para o vencimento!"));
        mes.Clear();
    }
    return std::nullopt;
}

} // namespace

Recusa RecusaAviso(const QString& mensagem, const char* campo)
{
    return Recusa{mensagem, TipoMensagem::Aviso, QLatin1String(campo)};
}

ConfiguracaoCliente ConfiguracaoCliente::Le()
{
    ConfiguracaoCliente c;
    c.calculoFaturamento = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString();
    c.totalItensNota = RetornaConfiguracao(QStringLiteral("TOTAL_ITENS_NOTA")).AsInteger();
    c.aprovacaoLimiteCredito = RetornaConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).AsInteger() == 1;
    c.utilizaWebserviceCep = RetornaConfiguracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP")).AsInteger() == 1;
    c.empresa = RetornaEmpresa().AsInteger();
    c.usuario = RetornaUsuario().trimmed().toUpper();
    Consulta p("SELECT NVL(OBRIG_INF_ADIC_PRE_CADASTRO, 0), NVL(OBRIGA_INF_HORARIO_RECEBIMENTO, 0) FROM "
               "TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    db::Query& q = p.Com("EMPRESA", Variant(c.empresa)).Abre();
    if (!q.IsEmpty()) {
        c.obrigInfAdicPreCadastro = q.Fields(0).AsInteger() == 1;
        c.obrigaInfHorarioRecebimento = q.Fields(1).AsInteger() == 1;
    }
    return c;
}

std::optional<Recusa> VerificaCliente(db::Dataset& d, const ConfiguracaoCliente& cfg,
                                      const std::function<void(const Recusa&)>& aviso)
{
    if (cfg.calculoFaturamento == u"METODO_C" && Vazio(Campo(d, "SEQUENCIAL_REGIAO_VENDA")))
        return Aviso(QStringLiteral("É necessário incluir a região de venda"), "SEQUENCIAL_REGIAO_VENDA");

    if (!Vazio(Campo(d, "CODIGO_TIPO_CLIENTE"))) {
        Consulta c("SELECT SEQUENCIAL_TIPO_CLIENTE FROM TORKA_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = :CODIGO");
        db::Query& q = c.Com("CODIGO", Variant(Campo(d, "CODIGO_TIPO_CLIENTE").AsFloat())).Abre();
        if (!q.IsEmpty())
            Campo(d, "SEQUENCIAL_TIPO_CLIENTE").SetValue(q.Fields(0).Value());
    }

    db::Field& total = Campo(d, "TOTAL_ITENS_QUEBRA");
    const int quebra = Campo(d, "QUEBRA_NOTA_ITENS").AsInteger();
    if (quebra == 1 && total.AsInteger() > cfg.totalItensNota) {
        total.SetValue(Variant(0));
        return Aviso(QStringLiteral("O total de itens para quebra da Nota Fiscal não pode ultrapassar %1!")
                         .arg(cfg.totalItensNota));
    }
    if (quebra == 0 && total.AsInteger() > 0)
        total.SetValue(Variant(0));

    // The situation: an unknown code is refused here rather than stored as sequence 0.
    const QString situacao = Campo(d, "CODIGO_SITUACAO").AsString().trimmed();
    if (situacao.isEmpty())
        return Erro(QStringLiteral("Atenção! Informe o campo Situação na aba Dados Pessoais."), "CODIGO_SITUACAO");
    {
        Consulta c("SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM TORKA_FIN.SITUACAO_CLIENTE WHERE CODIGO_SITUACAO = :CODIGO");
        db::Query& q = c.Com("CODIGO", Variant(situacao)).Abre();
        if (q.IsEmpty())
            return Erro(QStringLiteral("A situação %1 não está cadastrada.").arg(situacao), "CODIGO_SITUACAO");
        Campo(d, "SEQUENCIAL_SITUACAO_CLIENTE").SetValue(q.Fields(0).Value());
    }

    Campo(d, "CODIGO_CIDADE").SetValue(CidadeDoCep(Campo(d, "CEP").AsString()));
    Campo(d, "CODIGO_CIDADE_COBRANCA").SetValue(CidadeDoCep(Campo(d, "CEP_COBRANCA").AsString()));

    if (auto r = TipoCadastro(d, cfg, aviso))
        return r;
    if (cfg.aprovacaoLimiteCredito && Campo(d, "ID_TIPO_CADASTRO").IsNull())
        return Aviso(QStringLiteral("Preencher o campo Tipo Cadastro !"), "CODIGO_TIPO_CADASTRO");

    if (!Vazio(Campo(d, "CODIGO_SETOR_ENTREGA"))) {
        Consulta c("SELECT ID_SETOR_ENTREGA FROM TORKA_VEN.SETOR_ENTREGA WHERE CODIGO_SETOR_ENTREGA = :CODIGO");
        db::Query& q = c.Com("CODIGO", Variant(Campo(d, "CODIGO_SETOR_ENTREGA").AsFloat())).Abre();
        if (!q.IsEmpty())
            Campo(d, "ID_SETOR_ENTREGA").SetValue(q.Fields(0).Value());
    }

    if (!Vazio(Campo(d, "ID_JANELA_ENTREGA"))) {
        Consulta c("SELECT ID_JANELA_ENTREGA, NVL(ATIVO, 0), DESCRICAO FROM TORKA_VEN.JANELA_ENTREGA WHERE "
                   "ID_JANELA_ENTREGA = :ID");
        db::Query& q = c.Com("ID", Variant(Campo(d, "ID_JANELA_ENTREGA").AsFloat())).Abre();
        if (q.IsEmpty())
            return Aviso(QStringLiteral("Atenção! A Janela de Entrega informada não existe no cadastro."));
        if (q.Fields(1).AsInteger() == 0)
            return Aviso(QStringLiteral("Atenção! A Janela de Entrega %1 - %2 não está ativa.")
                             .arg(q.Fields(0).AsString(), q.Fields(2).AsString()));
    }

    if (auto r = ContaContabil(d))
        return r;

    {
        Consulta c("SELECT SEQUENCIAL_TABELA_PRECO FROM TORKA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO AND "
                   "CODIGO_EMPRESA = :EMPRESA");
        db::Field& numero = Campo(d, "NUMERO_TABELA");
        db::Query& q = c.Com("NUMERO", numero.IsNull() ? Variant() : Variant(numero.AsFloat()))
                           .Com("EMPRESA", Variant(cfg.empresa))
                           .Abre();
        Campo(d, "SEQUENCIAL_TABELA_PRECO").SetValue(q.IsEmpty() ? Variant() : q.Fields(0).Value());
    }

    if (cfg.obrigInfAdicPreCadastro)
        if (auto r = InformacaoComercial(d))
            return r;

    const int modalidade = Campo(d, "CODIGO_MODALIDADE_FRETE").AsInteger();
    if (Campo(d, "COBRAR_FRETE_VENDA").AsInteger() == 1 && modalidade != 0 && modalidade != 3)
        return Aviso(QStringLiteral("Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."));

    if (cfg.obrigaInfHorarioRecebimento && Campo(d, "HORARIO_RECEBIMENTO").AsString().trimmed().isEmpty())
        return Erro(QStringLiteral("Atenção! Informe o campo Horário Recebimento na aba Preferências."),
                    "HORARIO_RECEBIMENTO");

    if (Campo(d, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsInteger() == 1 && Vazio(Campo(d, "ID_LAYOUT_ARQUIVO_EXP_REC")))
        return Informa(QStringLiteral(
            "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário informar o "
            "Layout! Por favor, verifique os campos na aba Preferências!"));

    return DiasFixos(d);
}

} // namespace torka::registry
