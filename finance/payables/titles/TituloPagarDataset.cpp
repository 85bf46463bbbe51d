#include "finance/payables/titles/TituloPagarDataset.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/payables/titles/TituloPagarSql.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <initializer_list>
#include <utility>

namespace torka::payables {

namespace {

using Parametros = std::initializer_list<std::pair<const char*, Variant>>;

// The first column of the first row of a statement, Null when there is none.
Variant Valor(const QString& sql, Parametros parametros = {})
{
    db::Query q;
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(QLatin1String(nome)).SetValue(valor);
    q.Open();
    Variant v = q.Eof() ? Variant() : q.Fields(0).Value();
    q.Close();
    return v;
}

bool Existe(const QString& sql, Parametros parametros) { return !Valor(sql, parametros).isNull(); }

[[noreturn]] void Recusa(const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    Abort();
}

[[noreturn]] void Adverte(const QString& texto)
{
    ui::MessageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    Abort();
}

QString Usuario() { return RetornaUsuario().trimmed(); }

double Configuracao(const char* coluna) { return RetornaConfiguracao(QLatin1String(coluna)).AsFloat(); }

const QStringList kTodosOperadores = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                      QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                      QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};

} // namespace

const std::vector<CampoPesquisa>& CamposPesquisa()
{
    static const std::vector<CampoPesquisa> campos = {
        {"Número", "NUMERO_TITULO", TipoParametro::Texto},
        {"Chave", "CHAVE", TipoParametro::Numero},
        {"Espécie", "CODIGO_ESPECIE", TipoParametro::Texto},
        {"Nº Título Banco", "NUMERO_TITULO_BANCO", TipoParametro::Texto},
        {"Favorecido", "FAVORECIDO", TipoParametro::Texto},
        {"Nome Fantasia", "NOME_FANTASIA", TipoParametro::Texto},
        {"Emissão", "DATA_EMISSAO", TipoParametro::Data},
        {"Vencimento", "DATA_VENCIMENTO", TipoParametro::Data},
        {"Liquidação", "DATA_BAIXA", TipoParametro::Data},
        {"Valor", "VALOR", TipoParametro::Numero},
        {"Código Fornecedor", "CODIGO_FORNECEDOR", TipoParametro::Texto},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", TipoParametro::Texto},
        {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", TipoParametro::Texto},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", TipoParametro::Texto},
    };
    return campos;
}

QStringList OperadoresDoCampo(int campo)
{
    if (campo < 0 || campo >= static_cast<int>(CamposPesquisa().size()))
        return {};
    if (CamposPesquisa()[campo].tipo == TipoParametro::Texto)
        return kTodosOperadores;
    return kTodosOperadores.mid(3);
}

QStringList BlocosDaSituacao(bool abertos, bool liquidados, bool vencidos)
{
    if (abertos && !liquidados && !vencidos) return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
    if (abertos && liquidados && !vencidos) return {QStringLiteral("CRITERIO-F")};
    if (abertos && !liquidados && vencidos) return {QStringLiteral("CRITERIO-A")};
    if (!abertos && liquidados && !vencidos) return {QStringLiteral("CRITERIO-D")};
    if (!abertos && liquidados && vencidos) return {QStringLiteral("CRITERIO-C")};
    if (!abertos && !liquidados && vencidos) return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
    return {};
}

TituloPagarDataset::TituloPagarDataset()
{
    Q_TituloPagar.Name = QStringLiteral("Q_TituloPagar");
    Q_TituloPagar.SQL().SetText(SqlTituloPagar());
    Q_TituloPagar.SetCachedUpdates(true);
    UpdateSQL1.InsertSQL().SetText(InsertTituloPagar());
    UpdateSQL1.ModifySQL().SetText(UpdateTituloPagar());
    UpdateSQL1.DeleteSQL().SetText(DeleteTituloPagar());
    Q_TituloPagar.SetUpdateObject(&UpdateSQL1);
    DS_TituloPagar.SetDataSet(&Q_TituloPagar);

    Q_TituloPagar.AfterInsert = [this](db::Dataset&) { DepoisDeInserir(); };
    Q_TituloPagar.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    Q_TituloPagar.BeforeDelete = [this](db::Dataset&) { AntesDeExcluir(); };
    Q_TituloPagar.AfterEdit = [this](db::Dataset&) { DepoisDeEntrarEmEdicao(); };
    Q_TituloPagar.AfterPost = [this](db::Dataset&) {
        if (DepoisDeGravar) DepoisDeGravar();
    };
    Q_TituloPagar.AfterCancel = [this](db::Dataset&) { desvincular_ = 0; };
    Q_TituloPagar.AfterScroll = [this](db::Dataset&) {
        if (DepoisDeMover) DepoisDeMover();
    };
    Q_TituloPagar.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO",
                                  "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                                  "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO",
                                  "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR", "VALOR_ABERTO"})
            if (db::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral(",0.00"));
        for (const char* campo : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
            if (db::Field* f = d.FindField(QLatin1String(campo))) f->SetDisplayFormat(QStringLiteral(",0.0000"));
    };
}

void TituloPagarDataset::Pesquisa(const PesquisaTitulos& p)
{
    // A search lists what it finds: a filter left by an installment run's listing goes.
    Q_TituloPagar.SetFiltered(false);
    Q_TituloPagar.OnFilterRecord = nullptr;
    const auto& campos = CamposPesquisa();
    const QString texto = p.texto.trimmed();
    if (!texto.isEmpty()) {
        if (p.campo < 0 || p.campo >= static_cast<int>(campos.size()))
            throw Exception(QStringLiteral("Campo de pesquisa inválido!"));
        // The operator becomes SQL text: only one of the field's own list is taken.
        if (!OperadoresDoCampo(p.campo).contains(p.operador))
            throw Exception(QStringLiteral("Operador de pesquisa inválido: ") + p.operador);
    }

    Q_TituloPagar.Close();
    QString sql = SqlTituloPagar();
    const QString usuario = Usuario();
    QStringList blocos{QStringLiteral("CRITERIO-U2")};
    const Variant visualiza = Valor(QStringLiteral("SELECT VISUALIZAR_TITULO_PAGAR FROM TORKA_RH.FUNCIONARIO "
                                                   "WHERE USERNAME = TRIM(USER)"));
    if (visualiza.isNull() || visualiza.AsFloat() == 0)
        blocos << QStringLiteral("CRITERIO-U");
    if (p.empresa != 0)
        blocos << QStringLiteral("CRITERIO-E");
    if (p.pagfor)
        blocos << QStringLiteral("CRITERIO-R");
    if (p.chave != 0)
        blocos << QStringLiteral("CRITERIO-01");
    else
        blocos << BlocosDaSituacao(p.abertos, p.liquidados, p.vencidos);

    QString bloco;
    if (!texto.isEmpty()) {
        bloco = QStringLiteral("CRITERIO-%1").arg(p.campo, 2, 10, QLatin1Char('0'));
        const bool like = p.operador == QLatin1String("Contendo") || p.operador == QLatin1String("Iniciado") ||
                          p.operador == QLatin1String("Finalizado");
        QStringList linhas = sql.split(QLatin1Char('\n'));
        for (QString& linha : linhas)
            if (linha.contains(bloco + QStringLiteral("(R)")))
                linha.replace(QStringLiteral(" = "), QStringLiteral(" %1 ").arg(like ? QStringLiteral("LIKE") : p.operador));
        sql = linhas.join(QLatin1Char('\n'));
        blocos << bloco;
    }
    sql = AtivaBlocoSQLTexto(sql, blocos, true);
    Q_TituloPagar.SQL().SetText(sql);

    Q_TituloPagar.ParamByName(QStringLiteral("HOJE")).SetAsDate(DataServidor().datePart());
    Q_TituloPagar.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    if (p.empresa != 0)
        Q_TituloPagar.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(p.empresa);
    if (p.chave != 0)
        Q_TituloPagar.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(p.chave);
    if (!bloco.isEmpty()) {
        const CampoPesquisa& campo = campos[p.campo];
        QString valor = p.caixa == CaixaPesquisa::Maiusculas   ? texto.toUpper()
                        : p.caixa == CaixaPesquisa::Minusculas ? texto.toLower()
                                                               : texto;
        if (p.operador == QLatin1String("Contendo")) valor = u'%' + valor + u'%';
        else if (p.operador == QLatin1String("Iniciado")) valor += u'%';
        else if (p.operador == QLatin1String("Finalizado")) valor.prepend(u'%');
        db::Param& param = Q_TituloPagar.ParamByName(QLatin1String(campo.parametro));
        try {
            switch (campo.tipo) {
            case TipoParametro::Texto: param.SetAsString(valor); break;
            case TipoParametro::Numero: param.SetAsFloat(StrToFloat(valor)); break;
            case TipoParametro::Data: param.SetAsDate(StrToDate(valor)); break;
            }
        } catch (...) {
            Q_TituloPagar.SQL().SetText(SqlTituloPagar());
            throw;
        }
    }
    ultima_ = p;
    Q_TituloPagar.Open();
}

void TituloPagarDataset::AbreTitulo(double chave)
{
    PesquisaTitulos p;
    p.chave = chave;
    p.abertos = p.liquidados = p.vencidos = true;
    Pesquisa(p);
}

bool TituloPagarDataset::TituloTemNotas() const
{
    if (!Q_TituloPagar.Active())
        return false;
    const Variant chave = Q_TituloPagar.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    return Existe(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE "
                                 "AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL\n"
                                 "UNION ALL SELECT 1 FROM TORKA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                  {{"CHAVE", chave}});
}

void TituloPagarDataset::MarcaDesvinculoNotas()
{
    desvincular_ = Q_TituloPagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
}

void TituloPagarDataset::DesvinculaNotasPendentes()
{
    if (desvincular_ == 0)
        return;
    for (const char* sql : {"/* PRG #3601 */ UPDATE TORKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                            "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                            "/* PRG #3601 */ DELETE FROM TORKA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"}) {
        db::Query q;
        q.SQL().SetText(QLatin1String(sql));
        q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(desvincular_);
        q.ExecSQL();
    }
    desvincular_ = 0;
    if (NotasDesvinculadas)
        NotasDesvinculadas();
}

int TituloPagarDataset::DiasEmissaoAvulso() const
{
    return Valor(QStringLiteral("SELECT VALOR_N FROM TORKA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'"))
        .AsInteger();
}

bool TituloPagarDataset::habilitarDataEmissao() const
{
    if (Q_TituloPagar.State() != db::DataSetState::Insert)
        return false;
    if (!Q_TituloPagar.FieldByName(QStringLiteral("ORIGEM")).AsString().startsWith(u'D'))
        return false;
    return DiasEmissaoAvulso() > 0;
}

void TituloPagarDataset::DepoisDeInserir()
{
    db::Query& q = Q_TituloPagar;
    auto campo = [&q](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
    campo("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_FIN.SQ_TITULO_PAGAR")));

    const int empresa = EmpresaDoCombo != 0 ? EmpresaDoCombo : RetornaEmpresa().AsInteger();
    campo("CODIGO_EMPRESA").SetAsInteger(empresa);
    const QString nomeEmpresa = QStringLiteral("SELECT RAZAO_SOCIAL FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA");
    campo("RAZAO_SOCIAL_EMPRESA").SetValue(Valor(nomeEmpresa, {{"EMPRESA", empresa}}));
    const Variant local = Valor(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM TORKA_FIN.PARAMETROS "
                                               "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                {{"EMPRESA", RetornaEmpresa()}});
    const int empresaLocal = local.isNull() ? RetornaEmpresa().AsInteger() : local.AsInteger();
    campo("CODIGO_EMPRESA_LOCAL").SetAsInteger(empresaLocal);
    campo("RAZAO_SOCIAL_LOCAL").SetValue(Valor(nomeEmpresa, {{"EMPRESA", empresaLocal}}));

    campo("CODIGO_USUARIO").SetAsInteger(RetornaCodigoUsuario());
    campo("ORIGEM").SetAsString(QStringLiteral("D"));
    campo("USUARIO_CRIACAO").SetAsString(RetornaUsuario());
    campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("00"));
    for (const char* zero : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                             "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                             "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        campo(zero).SetAsFloat(0);
    campo("TIPO_DESCONTO").SetAsString(QStringLiteral("P"));
    campo("DESC_TIPO_DESCONTO").SetAsString(QStringLiteral("%"));

    // The first species the user may use: "DUP", then "TIT", then any other.
    db::Query especie;
    especie.SQL().SetText(QStringLiteral(
        "SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO_ESPECIE_TITULO FROM TORKA_FIN.ESPECIE_TITULO E\n"
        "WHERE EXISTS (SELECT 1 FROM TORKA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
        "  AND U.USUARIO = UPPER(TRIM(:USUARIO)))\n"
        "ORDER BY DECODE(E.CODIGO_ESPECIE, 'DUP', 0, 'TIT', 1, 2), E.SEQUENCIAL_ESPECIE_TITULO"));
    especie.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario());
    especie.Open();
    if (especie.Eof()) {
        campo("SEQUENCIAL_ESPECIE_TITULO").SetAsFloat(0);
        campo("CODIGO_ESPECIE").SetAsString(QString());
    } else {
        campo("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie.Fields(0).Value());
        campo("CODIGO_ESPECIE").SetValue(especie.Fields(1).Value());
        campo("DESCRICAO_ESPECIE_TITULO").SetValue(especie.Fields(2).Value());
    }
    especie.Close();

    const Variant indice = Valor(QStringLiteral("SELECT CODIGO_INDICE FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                 {{"EMPRESA", empresa}});
    campo("CODIGO_INDICE").SetValue(indice);
    campo("DESCRICAO_INDICE").SetValue(
        Valor(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE"), {{"INDICE", indice}}));
    campo("DATA_EMISSAO").SetAsDateTime(DateTime::today());
}

void TituloPagarDataset::DepoisDeEntrarEmEdicao()
{
    db::Query& q = Q_TituloPagar;
    q.FieldByName(QStringLiteral("VALOR_LIQUIDO")).SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    if (DepoisDeEditar)
        DepoisDeEditar();
    db::Query guardado;
    guardado.SQL().SetText(QStringLiteral("SELECT SITUACAO_APROVACAO, DATA_VENCIMENTO FROM TORKA_FIN.TITULO_PAGAR "
                                          "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    guardado.ParamByName(QStringLiteral("CHAVE")).SetValue(q.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    guardado.Open();
    if (guardado.Eof())
        return;
    const QString situacao = guardado.Fields(0).AsString();
    static const std::pair<const char*, const char*> kSituacoes[] = {
        {"N", "Pendente"}, {"V", "Vistado"}, {"A", "Aprovado"}, {"R", "Não Aprovado"}};
    QString texto;
    for (const auto& [codigo, nome] : kSituacoes)
        if (situacao == QLatin1String(codigo)) texto = QString::fromUtf8(nome);
    q.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).SetValue(guardado.Fields(0).Value());
    q.FieldByName(QStringLiteral("SITUACAO")).SetAsString(texto);
    const Variant vencimento = guardado.Fields(1).Value();
    if (!(vencimento == q.FieldValues(QStringLiteral("DATA_VENCIMENTO"))))
        q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(vencimento);
}

void TituloPagarDataset::AntesDeGravar()
{
    db::Query& q = Q_TituloPagar;
    auto campo = [&q](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
    const Variant chave = campo("SEQUENCIAL_TITULO_PAGAR").Value();
    ValorGuardadoAntesDaGravacao =
        Valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"), {{"CHAVE", chave}});

    if (campo("MODALIDADE_PAGAMENTO").IsNull())
        campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("00"));
    if (campo("RAZAO_SOCIAL_FORNECEDOR").IsNull())
        Recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::MsgDlgType::Error);
    // A title of no value is no debt: it would be saved without a cost line or an approval.
    if (campo("VALOR").IsNull() || campo("VALOR").AsFloat() == 0)
        Recusa(QStringLiteral("O valor do título deve ser informado!"), ui::MsgDlgType::Error);

    campo("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                               QStringLiteral("CODIGO_ESPECIE"), QString(), campo("CODIGO_ESPECIE").Value()));
    campo("FAVORECIDO").SetAsString(
        Valor(QStringLiteral("SELECT TORKA_FIN.DESCRICAO_TITULO(:CHAVE) FROM DUAL"), {{"CHAVE", chave}}).AsString().left(40));

    if (campo("ORIGEM").AsString() == QLatin1String("C"))
        VerificaMatricula();

    if (HaLinhasDeCusto && HaLinhasDeCusto()) {
        const int limite = Valor(QStringLiteral("SELECT DIAS_VENCIMENTO_FUTURO_PAGAR FROM TORKA_FIN.PARAMETROS "
                                                "WHERE CODIGO_EMPRESA = :LOCAL"),
                                 {{"LOCAL", campo("CODIGO_EMPRESA_LOCAL").Value()}})
                               .AsInteger();
        const QDate emissao = campo("DATA_EMISSAO").AsDateTime().toQDate();
        const QDate vencimento = campo("DATA_VENCIMENTO").AsDateTime().toQDate();
        if (limite > 0 && emissao.isValid() && vencimento.isValid() && emissao.daysTo(vencimento) > limite)
            Recusa(QStringLiteral("Data vencimento maior que %1 dias!").arg(limite), ui::MsgDlgType::Information);
    }

    db::Query fornecedor;
    fornecedor.SQL().SetText(QStringLiteral("SELECT SITUACAO, ID_ENTIDADE FROM TORKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F"));
    fornecedor.ParamByName(QStringLiteral("F")).SetValue(campo("CODIGO_FORNECEDOR").Value());
    fornecedor.Open();
    if (!fornecedor.Eof()) {
        if (fornecedor.Fields(0).AsString() == QLatin1String("I"))
            Recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), ui::MsgDlgType::Error);
        if (!fornecedor.Fields(1).IsNull() && EntidadeAtiva(fornecedor.Fields(1).AsFloat()) == 0)
            Recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   ui::MsgDlgType::Error);
    }
    fornecedor.Close();

    if (campo("ORIGEM").AsString() == QLatin1String("T") && campo("CONTRATO_CAMBIO").AsFloat() == 0 &&
        campo("ID_CONTRATO_CAMBIO").AsFloat() == 0) {
        if (campo("ID_CONTRATO").AsFloat() == 0)
            Adverte(QStringLiteral("É necessário informar o contrato !"));
        const bool doFornecedor = Existe(
            QStringLiteral("SELECT 1 FROM TORKA_FIN.CONTRATO C JOIN TORKA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                           "WHERE C.ID_CONTRATO = :CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')\n"
                           "  AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"),
            {{"CONTRATO", campo("ID_CONTRATO").Value()}, {"FORNECEDOR", campo("CODIGO_FORNECEDOR").Value()}});
        if (!doFornecedor)
            Adverte(QStringLiteral("Este contrato não pertence a este fornecedor !"));
    }

    const Variant abatimento = Valor(
        QStringLiteral("SELECT SUM(TO_NUMBER(H.COMPLEMENTO)) FROM TORKA_FIN.HISTORICO_OCORRENCIA H\n"
                       "  JOIN TORKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
                       "WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'\n"
                       "  AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"),
        {{"CHAVE", chave}});
    const double somaAbatimento = abatimento.isNull() ? 0 : abatimento.AsFloat();
    if (campo("ABATIMENTO").IsNull() || campo("ABATIMENTO").AsFloat() != somaAbatimento)
        campo("ABATIMENTO").SetAsFloat(somaAbatimento);

    const QString permitida = QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    if (!Existe(permitida, {{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA").Value()}}))
        Recusa(QStringLiteral("Empresa não permitida para este usuário! "), ui::MsgDlgType::Error);
    if (!Existe(permitida, {{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA_LOCAL").Value()}}))
        Recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), ui::MsgDlgType::Error);

    if (campo("DESCONTO").AsFloat() != 0 && campo("DATA_DESCONTO").IsNull()) {
        ui::MessageDlg(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                                      "Desconto. Por favor, verifique!"),
                       ui::MsgDlgType::Error, ui::mbOK);
        if (FocaDataDesconto) FocaDataDesconto();
        Abort();
    }

    const bool especiePermitida =
        Existe(QStringLiteral("SELECT 1 FROM TORKA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :ESPECIE "
                              "AND USUARIO = UPPER(TRIM(:USUARIO))"),
               {{"ESPECIE", campo("SEQUENCIAL_ESPECIE_TITULO").Value()}, {"USUARIO", RetornaUsuario()}});
    if (!especiePermitida) {
        ui::MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                       ui::MsgDlgType::Error, ui::mbOK);
        if (FocaEspecie) FocaEspecie();
        Abort();
    }

    campo("TIPO_DESCONTO").SetAsString(campo("DESC_TIPO_DESCONTO").AsString() == QLatin1String("%") ? QStringLiteral("P")
                                                                                                   : QStringLiteral("V"));
    VerificaDataEmissao();
    VerificaFavorecido();
}

void TituloPagarDataset::VerificaMatricula()
{
    // The document of an academic title is its enrolment, which must be of a course of the
    // title's company; a document that is not a whole number stops the save with its error.
    const std::int64_t matricula = StrToInt(Q_TituloPagar.FieldByName(QStringLiteral("DOCUMENTO")).AsString().trimmed());
    const bool daEmpresa = Existe(
        QStringLiteral("SELECT M.ID_PESSOA_CONTRATANTE FROM TORKA_ACAD.MATRICULA M\n"
                       "  JOIN TORKA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\n"
                       "  JOIN TORKA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
                       "WHERE M.ID_MATRICULA = :MATRICULA AND C.CODIGO_EMPRESA = :EMPRESA AND M.ID_PESSOA_CONTRATANTE IS NOT NULL"),
        {{"MATRICULA", static_cast<double>(matricula)},
         {"EMPRESA", Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
    if (!daEmpresa)
        Recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"), ui::MsgDlgType::Error);
}

void TituloPagarDataset::VerificaDataEmissao()
{
    if (!habilitarDataEmissao())
        return;
    const int dias = DiasEmissaoAvulso();
    const QDate hoje = DateTime::today().toQDate();
    const QDate primeiro = hoje.addDays(-dias);
    const QDate emissao = Q_TituloPagar.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().toQDate();
    if (emissao.isValid() && emissao >= primeiro && emissao <= hoje) {
        if (DataEmissaoDecidida) DataEmissaoDecidida(false);
        return;
    }
    ui::MessageBox(QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre %1 e %2")
                       .arg(primeiro.toString(QStringLiteral("dd/MM/yyyy")), hoje.toString(QStringLiteral("dd/MM/yyyy"))),
                   QStringLiteral("Atenção"), ui::MB_ICONWARNING);
    Abort();
}

void TituloPagarDataset::VerificaFavorecido()
{
    db::Query& q = Q_TituloPagar;
    auto campo = [&q](const char* nome) -> db::Field& { return q.FieldByName(QLatin1String(nome)); };
    if (campo("CODIGO_FAVORECIDO").AsFloat() == 0) {
        campo("ID_CONTA_CORRENTE_ENTIDADE").Clear();
        return;
    }
    campo("ID_CONTA_CORRENTE_ENTIDADE")
        .SetValue(Valor(QStringLiteral("SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
                                       "  JOIN TORKA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                       "  JOIN TORKA_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO\n"
                                       "WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FV.CODIGO_FORNECEDOR = :FAVORECIDO"),
                        {{"FORNECEDOR", campo("CODIGO_FORNECEDOR").Value()}, {"FAVORECIDO", campo("CODIGO_FAVORECIDO").Value()}}));
    if (q.State() != db::DataSetState::Edit)
        return;
    db::Query guardado;
    guardado.SQL().SetText(QStringLiteral("SELECT T.CODIGO_FAVORECIDO, T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO\n"
                                          "FROM TORKA_FIN.TITULO_PAGAR T LEFT JOIN TORKA_FIN.ESPECIE_TITULO E\n"
                                          "  ON E.SEQUENCIAL_ESPECIE_TITULO = :ESPECIE\n"
                                          "WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    guardado.ParamByName(QStringLiteral("ESPECIE")).SetValue(campo("SEQUENCIAL_ESPECIE_TITULO").Value());
    guardado.ParamByName(QStringLiteral("CHAVE")).SetValue(campo("SEQUENCIAL_TITULO_PAGAR").Value());
    guardado.Open();
    if (guardado.Eof())
        return;
    const bool mudou = guardado.Fields(0).AsFloat() != campo("CODIGO_FAVORECIDO").AsFloat();
    if (mudou && Configuracao("APROVACAO_PAGAMENTO") == 1 && guardado.Fields(1).AsString() == QLatin1String("A") &&
        guardado.Fields(2).AsFloat() == 1)
        Recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça "
                              "o processo de aprovação!"),
               ui::MsgDlgType::Error);
}

void TituloPagarDataset::AntesDeExcluir()
{
    db::Query& q = Q_TituloPagar;
    const QString origem = q.FieldByName(QStringLiteral("ORIGEM")).AsString();
    if (v_origem != QLatin1String("O") && QStringList{"M", "T", "A", "O"}.contains(origem))
        Recusa(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
                              "Adiantamentos e Conversão por suas respectivas Telas!"),
               ui::MsgDlgType::Information);
    if (Configuracao("APROVACAO_PAGAMENTO") != 1)
        return;
    const Variant chave = q.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    auto conta = [&chave](const char* tipo) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_APROVACAO "
                                    "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE AND TIPO = :TIPO"),
                     {{"CHAVE", chave}, {"TIPO", tipo}})
            .AsInteger();
    };
    if (conta("A") > 0)
        Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"), ui::MsgDlgType::Information);
    if (conta("V") > 0)
        Recusa(QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"), ui::MsgDlgType::Information);
    if (conta("R") > 0)
        Recusa(QStringLiteral("Atenção! Não é permitido excluir um título reprovado!"), ui::MsgDlgType::Information);
}

void Gravar(db::Query& tabela)
{
    try {
        if (tabela.State() == db::DataSetState::Insert || tabela.State() == db::DataSetState::Edit)
            tabela.Post();
        tabela.ApplyUpdates();
        tabela.CommitUpdates();
        tabela.Edit();
    } catch (...) {
        if (tabela.State() == db::DataSetState::Browse)
            tabela.Edit();
        throw;
    }
}

void Registra_Log_Torka(QString& log, const QString& acao, const QString& form)
{
    const Variant ativa = RetornaConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (ativa.isNull() || ativa.AsFloat() != 0)
        return;
    db::Database& banco = db::Database::ByName(QStringLiteral("Data_Base"));
    const bool proprio = !banco.InTransaction();
    if (proprio)
        banco.StartTransaction();
    try {
        db::Query insere;
        insere.SQL().SetText(QStringLiteral("INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                                            "VALUES (USER, SYSDATE, :FORM, :ACTION, :LOG)"));
        insere.ParamByName(QStringLiteral("FORM")).SetAsString(form);
        insere.ParamByName(QStringLiteral("ACTION")).SetAsString(acao);
        insere.ParamByName(QStringLiteral("LOG")).SetAsString(log);
        insere.ExecSQL();
        if (proprio)
            banco.Commit();
    } catch (...) {
        if (proprio)
            banco.Rollback();
        throw;
    }
    log.clear();
}

} // namespace torka::payables
