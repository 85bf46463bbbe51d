#include "edoc/server/faturamento/EmailsFaturamento.h"

#include "edoc/server/faturamento/CamposSelecao.h"

#include "core/U_CodificaURL.h"
#include "core/U_TORKA.h"
#include "core/notifications/Notificacoes.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/RespostasManager.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Format.h"

#include <QFile>

#include <exception>

namespace torka::edoc::faturamento {

namespace {

const QColor kVermelho(Qt::red);
const QColor kVerde(0, 128, 0);
constexpr int kChaveTransportadora = 15;
constexpr int kNotasPorAviso = 10;

QString inteiro(double v) { return QString::number(v, 'f', 0); }

QString erroDe(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

QStringList emailsFaturamento(double idEntidade)
{
    db::Query q(kBancoFaturamento);
    q.SQL().SetText(QStringLiteral("SELECT DISTINCT EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FA' AND ID_ENTIDADE = :ID_ENTIDADE "
                                   "ORDER BY EMAIL"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(idEntidade);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    return r;
}

} // namespace

QString linhaNotaTransportadora(const QString& pedido, const QString& nota, const QString& data, const QString& chave,
                                const QString& pesoBruto, const QString& valorTotal)
{
    const QString fim = QStringLiteral("\r\n");
    return QStringLiteral("     Pedido: ") + pedido + fim + QStringLiteral("     Nota: ") + nota + fim + QStringLiteral("     Data: ") + data +
           fim + QStringLiteral("     Chave de Acesso: ") + chave + fim + QStringLiteral("     Peso Bruto: ") + pesoBruto +
           QStringLiteral(" Kg ") + fim + QStringLiteral("     Valor Total: R$ ") + valorTotal + fim + fim;
}

void EmailsFaturamento::log(const QString& texto, const QColor& cor) const
{
    if (exibirLog)
        exibirLog(texto, cor);
}

void EmailsFaturamento::gerenciaReenvioemails(db::Dataset& selecao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        enviarEmailNFe(textoCampo(selecao, "chave_acesso"), textoCampo(selecao, "nome_dest"), textoCampo(selecao, "numero_documento"),
                       numeroCampo(selecao, "id_entidade_dest"));
}

void EmailsFaturamento::enviarEmailNFe(const QString& chave, const QString& nomeDestinatario, const QString& numeroNota, double idEntidade)
{
    log(QStringLiteral("Configurando envio de email..."));
    log(QStringLiteral("Carregando parâmetros..."));
    try {
        const QStringList enderecos = emailsFaturamento(idEntidade);
        if (enderecos.isEmpty()) {
            log(QStringLiteral("Não  existe email cadastrado para destinatário: ") + nomeDestinatario + QStringLiteral(", nota :") + numeroNota,
                kVermelho);
            return;
        }
        if (!cliente)
            throw std::runtime_error("O servidor e-Doc não foi configurado.");
        for (const QString& email : enderecos) {
            QStringList form;
            form << QStringLiteral("EmailDestinatario=") + email << QStringLiteral("ChaveNota=") + chave << QStringLiteral("EmailCCo=")
                 << QStringLiteral("EmailCC=") << QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + numeroNota
                 << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica") << QStringLiteral("AnexaPDF=1");
            log(QStringLiteral("Enviando email..."));
            const QString retorno = cliente->PostCorpo(QStringLiteral("/ManagerAPIWeb/nfe/email"),
                                                       CodificaURL(form.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
            log(QStringLiteral("Recuperando retorno..."));
            validaException(retorno, cliente->delimitador());
            log(retorno + QStringLiteral("! Nota: ") + numeroNota + QStringLiteral(" ! Destinatário :") + nomeDestinatario, kVerde);
        }
    } catch (...) {
        if (habilitarBotoes)
            habilitarBotoes();
        log(erroDe(std::current_exception()), kVermelho);
    }
}

void EmailsFaturamento::EnviarEmailTransportadora(db::Dataset& selecao)
{
    LimpaClausulaIn(kChaveTransportadora);
    double chave = 0, empresa = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (textoCampo(selecao, "situacao") == u"A")
            InsereClausulaIn(kChaveTransportadora, numeroCampo(selecao, "id_nota_fiscal"));
        // The notices are keyed by the selection's row where the walk ends.
        chave = numeroCampo(selecao, "id_nota_fiscal");
        empresa = numeroCampo(selecao, "codigo_empresa");
    }
    db::Query notas(kBancoFaturamento);
    notas.SQL().SetText(QStringLiteral(
        "SELECT NS.SEQUENCIAL_ROMANEIO, T.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO, NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, "
        "NS.DATA_EMISSAO, NF.CHAVE_ACESSO, NS.PESO_BRUTO, NF.VALOR_TOTAL, R.PLACA_VEICULO, T.RAZAO_SOCIAL "
        "FROM TORKA_MAT.NOTA_SAIDA NS JOIN TORKA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
        "JOIN TORKA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
        "LEFT JOIN TORKA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
        "WHERE T.ENVIAR_EMAIL_TRANSPORTADORA = 1 AND NS.SEQUENCIAL_ROMANEIO IN (SELECT N2.SEQUENCIAL_ROMANEIO FROM TORKA_MAT.NOTA_SAIDA N2 "
        "WHERE N2.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TORKA.CLAUSULA_IN C WHERE C.CHAVE = 15)) "
        "ORDER BY NS.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA"));
    notas.Open();
    if (notas.Eof())
        return;
    log(QStringLiteral("Enviando e-mail para Transportadora ..."));
    db::Query texto(kBancoFaturamento);
    texto.SQL().SetText(QStringLiteral("SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM TORKA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID_AUTO_TEXTO"));
    db::Query dados(kBancoFaturamento);
    dados.SQL().SetText(QStringLiteral(
        "SELECT EMP.MAIL_FATURAMENTO_SAIDA REMETENTE, EM.EMAIL DESTINO, EMP.RAZAO_SOCIAL FROM TORKA_VEN.TRANSPORTADORA T "
        "JOIN TORKA_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = T.ID_ENTIDADE, TORKA_FIS.EMPRESA EMP "
        "WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA AND EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY EM.EMAIL"));
    while (!notas.Eof()) {
        const double romaneio = numeroCampo(notas, "SEQUENCIAL_ROMANEIO");
        const double transportadora = numeroCampo(notas, "SEQUENCIAL_TRANSPORTADORA");
        texto.Close();
        texto.ParamByName(QStringLiteral("ID_AUTO_TEXTO")).SetAsFloat(numeroCampo(notas, "ID_AUTO_TEXTO"));
        texto.Open();
        struct Destino {
            QString remetente, destino;
        };
        QList<Destino> destinos;
        QString empresaNome;
        dados.Close();
        dados.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).SetAsFloat(transportadora);
        dados.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
        dados.Open();
        for (; !dados.Eof(); dados.Next()) {
            destinos.append({textoCampo(dados, "REMETENTE"), textoCampo(dados, "DESTINO")});
            empresaNome = textoCampo(dados, "RAZAO_SOCIAL");
        }
        dados.Close();
        const bool temTexto = !texto.Eof();
        const auto troca = [&](QString t) {
            t.replace(QStringLiteral("<placa_veiculo>"), textoCampo(notas, "PLACA_VEICULO"), Qt::CaseInsensitive);
            t.replace(QStringLiteral("<sequencial_romaneio>"), inteiro(romaneio), Qt::CaseInsensitive);
            t.replace(QStringLiteral("<razao_social_empresa>"), empresaNome, Qt::CaseInsensitive);
            t.replace(QStringLiteral("<razao_social_transportadora>"), textoCampo(notas, "RAZAO_SOCIAL"), Qt::CaseInsensitive);
            return t;
        };
        const QString assunto = temTexto ? troca(textoCampo(texto, "ASSUNTO")) : QString();
        QString mensagem = temTexto ? troca(textoCampo(texto, "MENSAGEM")) : QString();
        const double processo = temTexto ? numeroCampo(texto, "ID_PROCESSO_NOTIFICACAO") : 0;
        texto.Close();

        QString lista;
        QStringList chaves;
        int contador = 0;
        while (!notas.Eof() && numeroCampo(notas, "SEQUENCIAL_ROMANEIO") == romaneio && contador < kNotasPorAviso) {
            const db::Field* data = notas.FindField(QStringLiteral("DATA_EMISSAO"));
            lista += linhaNotaTransportadora(textoCampo(notas, "SEQUENCIAL_PEDIDO"), textoCampo(notas, "NOTA_SAIDA"),
                                             data && !data->IsNull() ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), data->AsDateTime()) : QString(),
                                             textoCampo(notas, "CHAVE_ACESSO"), textoCampo(notas, "PESO_BRUTO"), textoCampo(notas, "VALOR_TOTAL"));
            chaves << textoCampo(notas, "CHAVE_ACESSO");
            ++contador;
            notas.Next();
        }
        if (contador == kNotasPorAviso && !notas.Eof() && numeroCampo(notas, "SEQUENCIAL_ROMANEIO") == romaneio)
            lista += QStringLiteral("CONTINUE...");
        mensagem.replace(QStringLiteral("<lista_dados_notas>"), lista, Qt::CaseInsensitive);

        if (!temTexto) {
            log(QStringLiteral("Texto de E-mail da Transportadora (") + inteiro(transportadora) + QStringLiteral(") não configurado!"));
            continue;
        }
        if (destinos.isEmpty()) {
            log(QStringLiteral("Nenhum e-mail da Transportadora (") + inteiro(transportadora) + QStringLiteral(") configurado!"));
            continue;
        }
        bool algum = false;
        QList<notificacao::TAnexo> anexos;
        try {
            if (anexosDoAviso)
                anexos = anexosDoAviso(chaves);
        } catch (const std::exception& e) {
            log(QStringLiteral("Erro ao preparar os arquivos das notas do Romaneio (") + inteiro(romaneio) +
                QStringLiteral("); o e-mail não foi gravado: ") + QString::fromUtf8(e.what()));
            continue;
        }
        QList<const notificacao::TAnexo*> arquivos;
        for (const notificacao::TAnexo& a : anexos)
            arquivos << &a;
        for (const Destino& d : destinos) {
            notificacao::TNotificacoes n;
            n.idProcesso = processo;
            n.remetente = d.remetente;
            n.destinatario = d.destino;
            n.tabela = QStringLiteral("TORKA_NFE.NOTA_FISCAL");
            n.chave = inteiro(chave);
            n.codigoEmpresa = empresa;
            try {
                notificacao::gravarNotificacao(n, arquivos, assunto, mensagem);
                algum = true;
            } catch (const notificacao::FalhaAnexo& e) {
                // The notification went back with its files: none is queued without them.
                log(QStringLiteral("Erro ao anexar os arquivos das notas ao e-mail de ") + d.destino +
                    QStringLiteral("; o e-mail não foi gravado: ") + QString::fromUtf8(e.what()));
            } catch (const std::exception&) {
                log(QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"));
            }
        }
        for (const notificacao::TAnexo& a : anexos)
            QFile::remove(a.caminhoArquivo.AsString());
        if (algum)
            log(QStringLiteral("E-mail do Romaneio (") + inteiro(romaneio) + QStringLiteral(") enviado para Transportadora (") +
                inteiro(transportadora) + QStringLiteral(")."));
    }
    log(QStringLiteral("Envio de email para Transportadora finalizado."));
}

void EmailsFaturamento::enviarArquivoExpedicaoEmail(db::Dataset& selecao)
{
    if (!expedicao.exibirLog)
        expedicao.exibirLog = exibirLog;
    bool primeira = true;
    db::Query cliente(kBancoFaturamento);
    cliente.SQL().SetText(QStringLiteral("SELECT ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, ID_LAYOUT_ARQUIVO_EXP_REC FROM TORKA_FIN.CLIENTE "
                                         "WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    db::Query verifica(kBancoFaturamento);
    verifica.SQL().SetText(QStringLiteral("SELECT CASE WHEN NVL(ATIVO, 0) = 0 THEN 'A' WHEN NVL(EXPEDICAO, 0) = 0 THEN 'B' ELSE 'C' END "
                                          "FROM TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT"));
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        expedicao.FcontrolaExibicaoMSGExpedicao = 0;
        const double entidade = numeroCampo(selecao, "id_entidade_dest");
        cliente.Close();
        cliente.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(entidade);
        cliente.Open();
        const bool temCliente = !cliente.Eof();
        const double layout = temCliente ? numeroCampo(cliente, "ID_LAYOUT_ARQUIVO_EXP_REC") : 0;
        const bool envia = temCliente && numeroCampo(cliente, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL") == 1;
        cliente.Close();
        verifica.Close();
        verifica.ParamByName(QStringLiteral("ID_LAYOUT")).SetAsFloat(layout);
        verifica.Open();
        const QString situacao = verifica.Eof() ? QString() : verifica.Fields(0).AsString();
        verifica.Close();
        const QString inicio = QStringLiteral("Arquivo Expedição não enviado porque o Layout ") + inteiro(layout) +
                               QStringLiteral(" parametrizado nas Preferências do Cliente ") + inteiro(entidade);
        if (situacao == u"A") {
            log(inicio + QStringLiteral(" não está Ativo."), kVermelho);
            continue;
        }
        if (situacao == u"B") {
            log(inicio + QStringLiteral(" não é do tipo Expedição."), kVermelho);
            continue;
        }
        if (!envia)
            continue;
        if (primeira) {
            log(QStringLiteral("Configurando Layout Da Expedição para envio de email..."));
            log(QStringLiteral("Carregando parâmetros..."));
            primeira = false;
        }
        try {
            db::Query campos(kBancoFaturamento);
            expedicao::ArquivoExpedicao::abrirCamposLayout(campos, layout);
            if (!campos.Eof())
                expedicao.gerarArquivoLayoutExpedicao(campos, textoCampo(selecao, "numero_documento"), numeroCampo(selecao, "codigo_empresa"),
                                                      textoCampo(selecao, "nome_dest"), layout, numeroCampo(selecao, "id_nota_fiscal"), entidade);
        } catch (...) {
            log(erroDe(std::current_exception()), kVermelho);
        }
    }
    if (expedicao.FcontrolaExibicaoMSGExpedicao == 1 && expedicao.vExisteAutoTexto)
        log(QStringLiteral("Envio de email com o Layout da Expedição finalizado."));
}

} // namespace torka::edoc::faturamento
