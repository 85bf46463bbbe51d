#include "registry/entities/carriers/CartaoTransportadora.h"

#include "core/TextoColuna.h"
#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/values/Format.h"
#include "registry/entities/carriers/ApoioTransportadora.h"

#include <QRegularExpression>

namespace torka::registry {

using namespace pamcard;
using namespace transportadoras;

namespace {

// The bearer's data the log never keeps: blanked whole, or the card number but its last four.
constexpr TFields kSecretos[] = {TFields::fCartaoPortadorDocNum, TFields::fCartaoPortadorRg,
                                 TFields::fCartaoPortadorDataNasc, TFields::fCartaoPortadorTelFoneDdd,
                                 TFields::fCartaoPortadorTelFoneNum, TFields::fCartaoPortadorCelDdd,
                                 TFields::fCartaoPortadorCelNumero};

QString Data(const Variant& v) { return v.isNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), v.AsDateTime()); }
QString SoDigitos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

// "(44)3333-4444": the area code with a leading 0 and the number without its dash.
QString Ddd(const QString& fone) { return fone.size() >= 3 ? QStringLiteral("0") + fone.mid(1, 2) : QString(); }
QString Numero(const QString& fone) { return QString(fone).remove(u'-').mid(4, 13); }

} // namespace

ListasCartao::ListasCartao()
{
    Q_TipoCartao.SQL().SetText(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA_FIS.V_TIPO_CARTAO ORDER BY CODIGO"));
    Q_Operadora.SQL().SetText(QStringLiteral("SELECT ID, DESCRICAO FROM TORKA_VEN.V_OPERADORA_CELULAR ORDER BY ID"));
    Q_TipoPropriedade.SQL().SetText(QStringLiteral("SELECT ID, DESCRICAO FROM TORKA_FIS.V_TIPO_PROPRIEDADE ORDER BY ID"));
    for (const Lista& l : Listas()) {
        l.consulta->SetDatabaseName(QStringLiteral("Data_Base"));
        l.consulta->Open();
    }
}

std::vector<ListasCartao::Lista> ListasCartao::Listas()
{
    return {{"TIPO_CARTAO", "CODIGO", &Q_TipoCartao, &DS_TipoCartao},
            {"OPERADORA_CELULAR", "ID", &Q_Operadora, &DS_Operadora},
            {"TIPO_PROPRIEDADE", "ID", &Q_TipoPropriedade, &DS_TipoPropriedade}};
}

CartaoTransportadora::CartaoTransportadora(CadastroTransportadora& t) : transportadora_(t) {}

QString CartaoTransportadora::ValorNoLog(const QString& chave, const QString& valor)
{
    if (chave == TTComunicacaoPamCard::fieldsTitle(TFields::fCartaoNum))
        return QString(std::max<qsizetype>(0, valor.size() - 4), u'*') + valor.right(4);
    for (TFields f : kSecretos)
        if (chave == TTComunicacaoPamCard::fieldsTitle(f))
            return valor.isEmpty() ? valor : QStringLiteral("***");
    return valor;
}

std::optional<Recusa> CartaoTransportadora::recurso(int& idRecurso) const
{
    const Variant api = Primeiro(QStringLiteral("SELECT ID_INTEGRACAO_API FROM TORKA_MAT.INTEGRACAO_API WHERE UPPER(NOME) = :Api"),
                                 {{"Api", Variant(QStringLiteral("PAMCARD"))}});
    if (api.isNull())
        return Informacao("ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta.");
    const Variant id = Primeiro(QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM TORKA_MAT.INTEGRACAO_RECURSO WHERE "
                                               "ID_INTEGRACAO_API = :API AND UPPER(NOME_RECURSO) = 'FINDCARD'"),
                                {{"API", api}});
    if (id.isNull())
        return Informacao("ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard.");
    idRecurso = id.AsInteger();
    return std::nullopt;
}

void CartaoTransportadora::registraLog(int idRecurso, bool comHora, const char* identificador, const QString& situacao,
                                       const ItensPedido& envio, const TReturnPamCard& retorno) const
{
    QString enviado, recebido;
    for (const auto& [chave, valor] : envio)
        enviado += chave + QStringLiteral(" = ") + ValorNoLog(chave, valor) + QLatin1Char('\r');
    for (const TRecResposta& r : retorno.FArrayReturn)
        recebido += QLatin1Char('\r') + r.codigo + QStringLiteral(" - ") + ValorNoLog(r.codigo, r.valor);
    const DateTime agora = DateTime::now();
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, "
        "SITUACAO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, JSON_ENVIO) VALUES (TORKA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, "
        ":p_id_integracao_recurso, :p_timestamp_log, :p_identificador, :p_chave, :p_situacao, :p_json_retorno, "
        ":p_mensagem_retorno, :p_resolve_integracao, :p_json_envio)"));
    q.ParamByName(QStringLiteral("p_id_integracao_recurso")).SetAsInteger(idRecurso);
    q.ParamByName(QStringLiteral("p_timestamp_log")).SetValue(Variant(comHora ? agora : DateTime::fromQDate(agora.toQDate())));
    q.ParamByName(QStringLiteral("p_identificador")).SetAsString(QLatin1String(identificador));
    q.ParamByName(QStringLiteral("p_chave")).SetAsString(transportadora_.CNPJ_Empresa);
    q.ParamByName(QStringLiteral("p_situacao")).SetAsString(situacao);
    q.ParamByName(QStringLiteral("p_json_retorno")).SetAsString(recebido);
    // A reply longer than the column is cut with its mark, so the row is always written.
    q.ParamByName(QStringLiteral("p_mensagem_retorno")).SetAsString(CabeNaColuna(retorno.Mensagem(), 4000));
    q.ParamByName(QStringLiteral("p_resolve_integracao")).SetAsInteger(retorno.FCodigoResultado != 0 ? 1 : 0);
    q.ParamByName(QStringLiteral("p_json_envio")).SetAsString(enviado);
    transportadora_.entidade.GaranteTransacao();
    q.ExecSQL();
}

Recusa CartaoTransportadora::Consulta()
{
    db::Query& linha = transportadora_.QryTransportadora;
    const QString cartao = linha.FieldByName(QStringLiteral("NUMERO_CARTAO")).AsString();
    if (cartao.isEmpty())
        return Aviso("Não existe cartão cadastrado. Verifique.");
    int idRecurso = 0;
    if (auto r = recurso(idRecurso))
        return *r;
    const ARFields itens = {{TFields::fContratanteDocNum, transportadora_.CNPJ_Empresa}, {TFields::fCartaoNum, cartao}};
    const TTComunicacaoPamCard comunicacao(EnderecoPamCard());
    const std::unique_ptr<TReturnPamCard> retorno = comunicacao.getPamCard(TContext::cFinCard, itens);
    const QString status = retorno->StatusCartao(TContext::cFinCard);
    const QString mensagem = retorno->Mensagem();
    registraLog(idRecurso, false, "FindCard", status, TTComunicacaoPamCard::Itens(itens), *retorno);
    if (retorno->FCodigoResultado != 0)
        return Recusa{mensagem, TipoMensagem::Erro, {}};
    transportadora_.Edita();
    linha.FieldByName(QStringLiteral("STATUS"))
        .SetAsString(status + QStringLiteral(" - ") + DateTimeToStr(DateTime::now()));
    transportadora_.GravaAgora();
    return Recusa{mensagem, TipoMensagem::Informacao, {}};
}

std::optional<ARFields> CartaoTransportadora::ItensInclusao() const
{
    const QList<Variant> l = Linha(
        QStringLiteral(
            "SELECT E.TIPO_ENTIDADE, NVL(E.NUMERO_RG, T.PORTADOR_RG), F.UF_EMISSAO_RG, F.DATA_EMISSAO_RG, F.SEXO, E.NOME, "
            "E.ENDERECO, E.BAIRRO, E.CIDADE, E.UF, E.CPF_CNPJ, NVL(E.DATA_NASCIMENTO, T.PORTADOR_DATA_NASCIMENTO), E.NUMERO, "
            "E.COMPLEMENTO_ENDERECO, P.DESCRICAO, E.CEP, T.RESIDE_DESDE, T.PORTADOR_NOME, T.TIPO_PROPRIEDADE, "
            "T.OPERADORA_CELULAR, T.PORTADOR_CPF, T.RNTRC, T.NUMERO_CARTAO, E.FONE, E.CELULAR FROM TORKA_VEN.ENTIDADE E "
            "LEFT JOIN TORKA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS LEFT JOIN TORKA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = "
            "E.ID_ENTIDADE LEFT JOIN TORKA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.ID_ENTIDADE = "
            ":ID_ENTIDADE AND T.RNTRC IS NOT NULL"),
        {{"ID_ENTIDADE", Variant(transportadora_.entidade.IdEntidade())}});
    if (l.isEmpty())
        return std::nullopt;
    const auto t = [&l](int i) { return l.at(i).AsString(); };
    const bool pessoa = t(0) == u"F";
    const QString fone = t(23), celular = t(24).isEmpty() ? fone : t(24);
    const QString rntrc = t(21).rightJustified(9, u'0');
    ARFields itens = {
        {TFields::fContratanteDocNum, transportadora_.CNPJ_Empresa},
        {TFields::fCartaoNum, QString(t(22)).remove(u' ')},
        {TFields::fCartaoPortadorDocTipo, QStringLiteral("2")},
        {TFields::fCartaoPortadorDocNum, pessoa ? t(10) : t(20)},
        {TFields::fCartaoPortadorRg, t(1)},
        {TFields::fCartaoPortadorUfrg, t(2)},
        {TFields::fCartaoPortadorRgEmissorId, QStringLiteral("1")},
        {TFields::fCartaoPortadorRgEmissaoData, Data(l.at(3))},
        {TFields::fCartaoPortadorRntrc, rntrc},
        {TFields::fCartaoPortadorNome, pessoa ? t(5) : t(17)},
        {TFields::fCartaoPortadorDataNasc, Data(l.at(11))},
        {TFields::fCartaoPortadorNacionalidadeId, QStringLiteral("1")},
        {TFields::fCartaoPortadorSexo, t(4)},
        {TFields::fCartaoPortadorEndLogradouro, t(6)},
        {TFields::fCartaoPortadorEndNum, SoDigitos(t(12))},
        {TFields::fCartaoPortadorEndCocomplemento, t(13) + QStringLiteral(", número ") + t(12)},
        {TFields::fCartaoPortadorEndBairro, t(7)},
        {TFields::fCartaoPortadorEndCidade, t(8)},
        {TFields::fCartaoPortadorEndUf, t(9)},
        {TFields::fCartaoPortadorEndPais, t(14)},
        {TFields::fCartaoPortadorEndCep, QString(t(15)).remove(u'-')},
        {TFields::fCartaoPortadorEndPropTipoId, t(18)},
        // Month and year of the date: characters 4 to 10 of "dd/mm/yyyy".
        {TFields::fCartaoPortadorEndResideDesde, Data(l.at(16)).mid(3, 7)},
        {TFields::fCartaoPortadorTelFoneDdd, Ddd(fone)},
        {TFields::fCartaoPortadorTelFoneNum, Numero(fone)},
        {TFields::fCartaoPortadorCelOperadoraId, t(19)},
        {TFields::fCartaoPortadorCelDdd, Ddd(celular)},
        {TFields::fCartaoPortadorCelNumero, Numero(celular)},
    };
    if (!pessoa)
        itens.insert(itens.end(), {{TFields::fCartaoEmpresaNome, t(5)},
                                   {TFields::fCartaoEmpresaCnpj, t(10)},
                                   {TFields::fCartaoEmpresaRntrc, rntrc}});
    return itens;
}

Recusa CartaoTransportadora::IncluiCartao()
{
    const std::optional<ARFields> itens = ItensInclusao();
    if (!itens)
        return Aviso("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte.");
    int idRecurso = 0;
    if (auto r = recurso(idRecurso))
        return *r;
    const TTComunicacaoPamCard comunicacao(EnderecoPamCard());
    const std::unique_ptr<TReturnPamCard> retorno = comunicacao.getPamCard(TContext::cInsertCardFreight, *itens);
    const bool ok = retorno->FCodigoResultado == 0;
    registraLog(idRecurso, true, "InsertCardFreight", ok ? QStringLiteral("Inclusão OK") : QStringLiteral("Erro de Inclusão"),
                TTComunicacaoPamCard::Itens(*itens), *retorno);
    return Recusa{retorno->toString(), ok ? TipoMensagem::Informacao : TipoMensagem::Erro, {}};
}

} // namespace torka::registry
