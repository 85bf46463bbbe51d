#include "finance/receivables/BoletosTituloReceber.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "core/notifications/Notificacoes.h"
#include "finance/receivables/TituloReceberRegistro.h"
#include "core/notifications/U_Notify.h"
#include "platform/ui/DataControls.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"

#include <QFile>
#include <QFileInfo>

namespace torka::receivables {

namespace {

const QString kBoletoComHistorico = QStringLiteral(
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");

Variant valorDoBoleto(const QString& sql, double titulo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("TITULO")).SetValue(titulo);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

[[noreturn]] void recusaDoBoleto(const QString& texto, ui::MsgDlgType tipo = ui::MsgDlgType::Information)
{
    throw ETituloRecusado(texto, tipo);
}

// The number of the first NF-e linked to the title that is not authorised, empty when there is none.
QString NotaNaoAutorizada(double titulo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
        "JOIN TORKA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
        "JOIN TORKA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
        "WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO")).SetValue(titulo);
    q.Open();
    if (q.IsEmpty() || q.FieldValues(QStringLiteral("SITUACAO")).AsString() == QLatin1String("A"))
        return QString();
    return q.FieldValues(QStringLiteral("NUMERO_DOCUMENTO")).AsString();
}

// The refusal for that NF-e: in the list's batch the title's inconsistency, else the error box.
QString TextoNotaNaoAutorizada(const QString& numero, bool impressaoPeloLote)
{
    const QString texto = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + numero + QStringLiteral(" estiver Autorizada!");
    return impressaoPeloLote ? texto : texto + QStringLiteral(" Por favor, verifique!");
}

} // namespace

void VerificaSituacaoNota(const SituacaoBoletoTitulo& s)
{
    if (!s.notaNaoAutorizada.isEmpty())
        recusaDoBoleto(TextoNotaNaoAutorizada(s.notaNaoAutorizada, false), ui::MsgDlgType::Error);
}

SituacaoBoletoTitulo LeSituacaoBoleto(double titulo)
{
    SituacaoBoletoTitulo s;
    s.boletos = valorDoBoleto(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                        titulo)
                    .AsInteger();
    s.especiePlugBoleto = !valorDoBoleto(QStringLiteral("SELECT EC.ID_CONVENIO_PLUGBOLETO FROM TORKA_FIN.TITULO_RECEBER T "
                                                  "JOIN TORKA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
                                                  "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                   titulo)
                               .AsString()
                               .trimmed()
                               .isEmpty();
    // What was received of the title: its settlement or any amount received or paid.
    s.historicoRecebimento =
        valorDoBoleto(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO "
                               "AND (DATA_BAIXA IS NOT NULL OR NVL(VALOR_RECEBIDO, 0) <> 0 OR NVL(VALOR_PAGO, 0) <> 0)"),
                titulo)
            .AsInteger() > 0;
    s.valorModificado =
        valorDoBoleto(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.INSTRUCAO_TITULO I "
                               "JOIN TORKA_FIN.INSTRUCAO_COBRANCA C ON C.ID_INSTRUCAO_COBRANCA = I.ID_INSTRUCAO_COBRANCA "
                               "WHERE I.SEQUENCIAL_TITULO_RECEBER = :TITULO AND C.CAMPO_MODIFICACAO = 'V' AND C.TIPO_COMPLEMENTO = 'N' "
                               "AND C.ATUALIZA_TITULO = 1 AND EXISTS (SELECT 1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO B "
                               "WHERE B.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER)"),
                titulo)
            .AsInteger() > 0;
    s.originadoDeBoleto =
        valorDoBoleto(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER "
                               "WHERE SEQUENCIAL_TITULO_DESTINO = :TITULO AND ORIGEM = 'B'"),
                titulo)
            .AsInteger() > 0;
    s.retiradaBanco =
        valorDoBoleto(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:TITULO) FROM DUAL"), titulo).AsInteger() == 1;
    s.valorAtualizado = valorDoBoleto(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:TITULO) FROM DUAL"), titulo).AsFloat();
    s.instrucaoCancelamento = valorDoBoleto(QStringLiteral("SELECT P.CODIGO_INSTRUCAO_CANCELAMENTO FROM TORKA_FIN.TITULO_RECEBER T "
                                                     "JOIN TORKA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                                                     "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                      titulo)
                                  .AsString();
    s.notaNaoAutorizada = NotaNaoAutorizada(titulo);
    return s;
}

void ConfereAtualizacao(const SituacaoBoletoTitulo& s)
{
    if (s.boletos > 0 && s.especiePlugBoleto)
        recusaDoBoleto(QStringLiteral("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! "
                              "Utilize as opções substituir ou complementar"),
               ui::MsgDlgType::Warning);
    VerificaSituacaoNota(s);
    if (s.historicoRecebimento)
        recusaDoBoleto(kBoletoComHistorico);
    if (s.valorModificado)
        recusaDoBoleto(QStringLiteral("Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a "
                              "opção Substituir ou Complementar!"));
}

void ConfereComplemento(const SituacaoBoletoTitulo& s)
{
    if (s.boletos == 0)
        recusaDoBoleto(QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"));
    VerificaSituacaoNota(s);
    if (s.originadoDeBoleto)
        recusaDoBoleto(QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto "
                                      "Substituto ou Complementar! "),
                       ui::MsgDlgType::Error);
    if (!s.historicoRecebimento)
        recusaDoBoleto(QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a "
                              "opção Substituir!"));
    if (!(s.retiradaBanco && s.valorAtualizado > 0))
        recusaDoBoleto(QStringLiteral("Operação não permitida! O título não possui a instrução (") + s.instrucaoCancelamento +
               QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"));
}

void ConfereSubstituicao(const SituacaoBoletoTitulo& s)
{
    // Its own text: a substitute is not a complement.
    if (s.boletos == 0)
        recusaDoBoleto(QStringLiteral("Não é permitido gerar um boleto substituto se não foi gerado boleto! Por favor, verifique!"));
    VerificaSituacaoNota(s);
    if (s.originadoDeBoleto)
        recusaDoBoleto(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto "
                                      "Substituto ou Complementar! "),
                       ui::MsgDlgType::Error);
    if (s.historicoRecebimento)
        recusaDoBoleto(kBoletoComHistorico);
    if (s.retiradaBanco && s.valorAtualizado > 0)
        return;
    if (s.retiradaBanco) {
        if (s.valorAtualizado == 0)
            recusaDoBoleto(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"));
        throw EAbort();
    }
    recusaDoBoleto(QStringLiteral("Operação não permitida! O título não possui a instrução (") + s.instrucaoCancelamento +
           QStringLiteral(") de retirada do banco. Por favor verifique!"));
}

QString ProblemaBoletoLote(double titulo, bool semBoleto, bool* erroHomologacao)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT EC.TIPO TIPO_COBRANCA, T.DATA_BAIXA, T.SEQUENCIAL_CONTA_CORRENTE, T.SEQ_CONTA_CORRESPONDENTE, T.ID_ESPECIE_COBRANCA, "
        "CC.NUMERO_CONTA FROM TORKA_FIN.TITULO_RECEBER T "
        "LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
        "LEFT JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO")).SetValue(titulo);
    q.Open();
    if (q.IsEmpty())
        return QStringLiteral("Título a receber não encontrado.");
    const auto v = [&q](const char* c) { return q.FieldValues(QString::fromUtf8(c)); };
    if (v("TIPO_COBRANCA").AsString() != QLatin1String("CO"))
        return QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
    if (!v("DATA_BAIXA").isNull())
        return QStringLiteral("Não é permitido gerar boleto de títulos liquidados!");
    SituacaoBoletoTitulo s;
    if (semBoleto)
        s = LeSituacaoBoleto(titulo);
    else
        s.notaNaoAutorizada = NotaNaoAutorizada(titulo);
    if (!s.notaNaoAutorizada.isEmpty())
        return TextoNotaNaoAutorizada(s.notaNaoAutorizada, true);
    if (!semBoleto)
        return QString();
    if (s.historicoRecebimento)
        return kBoletoComHistorico;
    if (s.valorModificado)
        return QStringLiteral("Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a "
                              "opção Substituir ou Complementar!");
    const double conta = !v("SEQ_CONTA_CORRESPONDENTE").isNull() ? v("SEQ_CONTA_CORRESPONDENTE").AsFloat()
                                                                  : v("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    if (v("SEQUENCIAL_CONTA_CORRENTE").isNull() || v("SEQUENCIAL_CONTA_CORRENTE").AsFloat() <= 0)
        return QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!");
    if (!VerificaHomologacaoBoleto(v("NUMERO_CONTA").AsString(), false, conta, v("ID_ESPECIE_COBRANCA").AsFloat())) {
        if (erroHomologacao)
            *erroHomologacao = true;
        return QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ") + v("NUMERO_CONTA").AsString() +
               QStringLiteral(" \", espécie de cobrança ") + FormatFloat(QStringLiteral("00000"), v("ID_ESPECIE_COBRANCA").AsFloat()) +
               QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    }
    return QString();
}

PefinDoTitulo::PefinDoTitulo()
{
    Q_BoletoSerasa.Name = QStringLiteral("Q_BoletoSerasa");
    Q_BoletoSerasa.SQL().SetText(QStringLiteral(
        "SELECT SI.CODIGO_EMPRESA, SI.DATA_EMISSAO, SI.DATA_VENCIMENTO, SI.VALOR_BOLETO, SI.ID_ESPECIE_COBRANCA, SI.ID_SERASA_PEFIN_ITEM, "
        "SI.SEQUENCIAL_TITULO_GERADO, SI.NUMERO_TITULO, SI.NUMERO_TITULO_BANCO, SI.DATA_BASE, S.DATA_FECHAMENTO, S.USUARIO_FECHAMENTO, "
        "S.NUMERO_REMESSA FROM TORKA_FIN.SERASA_PEFIN_ITEM SI JOIN TORKA_FIN.SERASA_PEFIN S ON S.ID_SERASA_PEFIN = SI.ID_SERASA_PEFIN "
        "WHERE SI.INDICADOR_TIPO_COMUNICADO = 'B' AND SI.ID_SERASA_PEFIN_ITEM IN (SELECT D.ID_SERASA_PEFIN_ITEM FROM "
        "TORKA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D WHERE D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER) "
        "ORDER BY SI.ID_SERASA_PEFIN_ITEM"));
    Q_OrigemSerasa.Name = QStringLiteral("Q_OrigemSerasa");
    Q_OrigemSerasa.SQL().SetText(QStringLiteral(
        "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE, ET.CODIGO_ESPECIE, T.NUMERO_TITULO, "
        "T.DATA_VENCIMENTO, T.VALOR FROM TORKA_FIN.TITULO_RECEBER T "
        "JOIN TORKA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO SID ON SID.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "JOIN TORKA_FIN.SERASA_PEFIN_ITEM SI ON SI.ID_SERASA_PEFIN_ITEM = SID.ID_SERASA_PEFIN_ITEM "
        "LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE "
        "LEFT JOIN TORKA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
        "WHERE SI.INDICADOR_TIPO_COMUNICADO = 'B' AND SID.ID_SERASA_PEFIN_ITEM IN (SELECT D.ID_SERASA_PEFIN_ITEM FROM "
        "TORKA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D WHERE D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER) "
        "ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    for (db::Query* q : {&Q_BoletoSerasa, &Q_OrigemSerasa})
        q->AfterOpen = [](db::Dataset& d) {
            for (const char* c : {"VALOR", "VALOR_BOLETO"})
                if (db::Field* f = d.FindField(QString::fromUtf8(c)))
                    f->SetDisplayFormat(QStringLiteral(",0.00"));
        };
}

void PefinDoTitulo::Abre(double titulo)
{
    for (db::Query* q : {&Q_BoletoSerasa, &Q_OrigemSerasa}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(titulo);
        q->Open();
    }
}

namespace {

// Removes the temporary title of an item and unlinks it, in one transaction.
void desfazTituloPefin(double item)
{
    db::Database* db = db::Database::Find(QStringLiteral("Data_Base"));
    const bool propria = db && !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        db::Query apaga(QStringLiteral("Data_Base"));
        apaga.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                                           "(SELECT SEQUENCIAL_TITULO_GERADO FROM TORKA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :ITEM)"));
        apaga.ParamByName(QStringLiteral("ITEM")).SetValue(item);
        apaga.ExecSQL();
        db::Query solta(QStringLiteral("Data_Base"));
        solta.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :ITEM"));
        solta.ParamByName(QStringLiteral("ITEM")).SetValue(item);
        solta.ExecSQL();
        if (propria)
            db->Commit();
    } catch (...) {
        if (propria)
            db->Rollback();
        throw;
    }
}

} // namespace

bool VisualizaBoletoPefin(PefinDoTitulo& pefin, double empresa, bool impressaoPeloLote,
                          const std::function<void(boletos::geracao::TF_eDocImpressaoBoleto&)>& prepara)
{
    db::Query& item = pefin.Q_BoletoSerasa;
    if (!item.Active() || item.IsEmpty())
        return false;
    if (item.FieldValues(QStringLiteral("DATA_FECHAMENTO")).isNull() && item.FieldValues(QStringLiteral("USUARIO_FECHAMENTO")).AsString().isEmpty())
        throw ETituloRecusado(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ") +
                                  item.FieldValues(QStringLiteral("NUMERO_REMESSA")).AsString() +
                                  QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                              ui::MsgDlgType::Error);
    const double id = item.FieldValues(QStringLiteral("ID_SERASA_PEFIN_ITEM")).AsFloat();
    const Variant dataBase = item.FieldValues(QStringLiteral("DATA_BASE"));
    {
        db::Query gera(QStringLiteral("Data_Base"));
        gera.SQL().SetText(QStringLiteral("BEGIN torka_fin.pkg_serasa_pefin_item.gera_boleto_pefin(:ID); COMMIT; END;"));
        gera.ParamByName(QStringLiteral("ID")).SetValue(id);
        gera.ExecSQL();
    }
    bool ok = false;
    try {
        const Variant gerado = RetornaCampo(QStringLiteral("TORKA_FIN.SERASA_PEFIN_ITEM"), QStringLiteral("SEQUENCIAL_TITULO_GERADO"),
                                            QStringLiteral("ID_SERASA_PEFIN_ITEM"), QString(), id);
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado.AsFloat());
        boletos::geracao::TF_eDocImpressaoBoleto edoc;
        edoc.ImpressaoBoletoPelaTelaTituloReceber = impressaoPeloLote;
        edoc.ID_SERASA_PEFIN_ITEM = id;
        edoc.Imprimir = 0;
        edoc.Empresa = empresa;
        if (prepara)
            prepara(edoc);
        ok = edoc.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, dataBase.isNull() ? DateTime::today() : dataBase.AsDateTime(),
                              QString(), true, true, false);
        // The run logs a failing title and goes on; here its error is the view's.
        const QString falha = edoc.FalhaDoTitulo(gerado.AsFloat());
        if (!falha.isEmpty())
            throw ETituloRecusado(falha, ui::MsgDlgType::Error);
    } catch (...) {
        // The temporary title never outlives the view, whatever the boleto did.
        desfazTituloPefin(id);
        item.Close();
        item.Open();
        throw;
    }
    desfazTituloPefin(id);
    item.Close();
    item.Open();
    return ok;
}

BoletosDoTitulo::BoletosDoTitulo()
{
    qryTituloReceberBoleto.Name = QStringLiteral("qryTituloReceberBoleto");
    qryTituloReceberBoleto.SQL().SetText(QStringLiteral(
        "/*PRG# 4050*/ SELECT ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, USUARIO_CRIACAO, DATA_CRIACAO, "
        "ORIGEM, VALOR_BOLETO, JUSTIFICATIVA, DECODE(ORIGEM, 'A', 'Faturamento', 'Manual') DESCRICAO_ORIGEM "
        "FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    qryTituloReceberBoleto.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("VALOR_BOLETO")))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    };
}

void BoletosDoTitulo::Abre(double titulo)
{
    qryTituloReceberBoleto.Close();
    qryTituloReceberBoleto.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(titulo);
    qryTituloReceberBoleto.Open();
}

EnvioBoleto PreparaEnvioBoleto(double titulo, const QString& nomeArquivo)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "/*PRG #4050*/ SELECT T.CODIGO_EMPRESA, T.DATA_VENCIMENTO, C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ, "
        "R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, "
        "E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE, "
        "P.ENVIAR_EMAIL_BOLETO, TX.ASSUNTO, TX.MENSAGEM, "
        "(SELECT MIN(NS.NOTA_SAIDA) FROM TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER RT JOIN TORKA_MAT.NOTA_SAIDA NS "
        "ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) NOTA_SAIDA "
        "FROM TORKA_FIN.TITULO_RECEBER T "
        "LEFT JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "LEFT JOIN TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE "
        "LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "LEFT JOIN TORKA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
        "LEFT JOIN TORKA.AUTO_TEXTO TX ON TX.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO")).SetValue(titulo);
    q.Open();
    EnvioBoleto r;
    if (q.IsEmpty())
        return r;
    const auto v = [&q](const char* c) { return q.FieldValues(QString::fromUtf8(c)); };
    r.empresa = v("CODIGO_EMPRESA").AsFloat();
    if (v("ENVIAR_EMAIL_BOLETO").AsInteger() == 1) {
        r.textoAutomatico = true;
        r.assunto = v("ASSUNTO").AsString();
        r.mensagem = v("MENSAGEM").AsString();
    }
    r.entidade = std::make_shared<notificacao::TEntidade>();
    r.entidade->idEntidade = v("ID_ENTIDADE");
    const auto tag = [&r](const char* nome, const Variant& valor) { r.entidade->adicionarTag(QString::fromUtf8(nome), valor); };
    tag("<EMPRESA_CNPJ>", v("EMPRESA_CNPJ"));
    tag("<EMPRESA_RAZAO_SOCIAL>", v("EMPRESA_RAZAO_SOCIAL"));
    tag("<EMPRESA_ENDERECO>", v("EMPRESA_ENDERECO"));
    tag("<EMPRESA_CEP>", v("EMPRESA_CEP"));
    tag("<EMPRESA_UF>", v("EMPRESA_UF"));
    tag("<EMPRESA_CIDADE>", v("EMPRESA_CIDADE"));
    tag("<LISTA_ANEXO>", nomeArquivo);
    tag("<CLIENTE_CNPJ>", v("CLIENTE_CNPJ"));
    tag("<CLIENTE_RAZAO_SOCIAL>", v("RAZAO_SOCIAL"));
    tag("<RAZAO_SOCIAL_REPRESENTANTE>", v("RAZAO_SOCIAL_REPRESENTANTE"));
    tag("<TITULO_NUMERO_NOTA>", v("NOTA_SAIDA").AsString());
    tag("<TITULO_DATA_VENCIMENTO>", v("DATA_VENCIMENTO").isNull() ? QString() : DateToStr(v("DATA_VENCIMENTO").AsDateTime()));
    for (const char* vazio : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>", "<CONTA_REMESSA>",
                              "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        tag(vazio, QString());
    return r;
}

bool EnviaBoleto(QWidget* owner, double titulo)
{
    // The boleto run's own private folder: the file is written under the stored name made
    // safe, and is removed once the form is done with it (and the folder with the run).
    boletos::geracao::TF_eDocImpressaoBoleto edoc;
    const QString caminho = edoc.carregarBoleto(titulo);
    if (caminho.isEmpty())
        return false;
    const QString nome = QFileInfo(caminho).fileName();
    const EnvioBoleto envio = PreparaEnvioBoleto(titulo, nome);
    bool enviado = false;
    if (envio.entidade) {
        edoc::TF_Notify form(owner);
        form.gerenciarNotificacoes(1, QStringLiteral("TORKA_VEN.ENTIDADE"), {envio.entidade}, envio.empresa, true);
        notificacao::TAnexo anexo;
        anexo.caminhoArquivo = caminho;
        anexo.nomeArquivo = nome;
        anexo.tamanhoArquivo = notificacao::getTamanhoArquivoFormatado(caminho);
        form.adicionarAnexo(anexo, 0);
        if (envio.textoAutomatico) {
            form.edtAssunto->SetText(envio.assunto);
            form.meMensagens->SetText(envio.mensagem);
        }
        form.ShowModal();
        enviado = form.Enviado();
    }
    QFile::remove(caminho);
    return enviado;
}

} // namespace torka::receivables
