#include "edoc/kit/nfe/TX2NFeKit.h"

#include "core/U_TORKA.h"
#include "edoc/server/TX2.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace torka::edoc {

ContextoTX2NFeKit ContextoTX2NFeKitPadrao()
{
    ContextoTX2NFeKit c;
    c.csrt = [](int empresa) {
        const QString selado = db::SegredoSelado(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("CSRT_RESP_TECNICO"),
                                                 empresa);
        return system::EstaSelado(selado) ? system::AbreSegredo(selado, QStringLiteral("CSRT_RESP_TECNICO")) : QString();
    };
    return c;
}

QStringList responsavelTecnicoNFe(double nota, const QString& chaveAcesso, const ContextoTX2NFeKit& contexto)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT p.cnpj_resp_tecnico, p.nome_resp_tecnico, p.email_resp_tecnico, p.fone_resp_tecnico, p.id_csrt_resp_tecnico, "
        "NVL(p.envia_hash_resp_tecnico, 0), n.codigo_empresa, "
        "torka_pdv.datavigencianotatecnica(n.codigo_empresa, :modelo, NVL(p.identificacao_ambiente_nfe, 1), '2020.005', "
        "'1.00') FROM torka_nfe.nota_fiscal n JOIN torka_nfe.parametros p ON p.codigo_empresa = n.codigo_empresa "
        "WHERE n.id_nota_fiscal = :id_nota"));
    q.ParamByName(QStringLiteral("modelo")).SetAsString(modeloDocumentoNFe(nota));
    q.ParamByName(QStringLiteral("id_nota")).SetAsFloat(nota);
    q.Open();
    QStringList linhas;
    if (q.Eof() || q.Fields(0).AsString().trimmed().isEmpty())
        return linhas;
    const char* const nomes[] = {"CNPJ_ZD02", "xContato_ZD04", "email_ZD05", "fone_ZD06"};
    for (int i = 0; i < 4; ++i)
        if (!q.Fields(i).IsNull() && !ValorTX2(q.Fields(i).Value()).isEmpty())
            linhas << QString::fromLatin1(nomes[i]) + QLatin1Char('=') + ValorTX2(q.Fields(i).Value());
    if (q.Fields(5).AsInteger() != 1 || q.Fields(4).IsNull() || !contexto.csrt)
        return linhas;
    const QDate vigencia = QDate::fromString(q.Fields(7).AsString().left(10), Qt::ISODate);
    if (!vigencia.isValid() ||
        !notaTecnicaVigente(Variant(DateTime::fromDate(vigencia.year(), vigencia.month(), vigencia.day())), QDate::currentDate()))
        return linhas;
    const QString csrt = contexto.csrt(q.Fields(6).AsInteger());
    if (csrt.isEmpty())
        return linhas;
    linhas << QStringLiteral("idCSRT_ZD08=%1").arg(q.Fields(4).AsInteger(), 2, 10, QLatin1Char('0'))
           << QStringLiteral("hashCSRT_ZD09=") + hashCSRT(csrt, chaveAcesso);
    return linhas;
}

void gerarTX2NFe(TNFe& Nota, const ContextoTX2NFeKit& contexto)
{
    QStringList linhas;
    gerarTX2NFe(Nota.id_nota, linhas, contexto.impressora, contexto.log);
    Nota.chave_acesso = CampoTX2(linhas, u"ID_A03").value_or(QString()).mid(3, 44).trimmed();
    if (Nota.chave_acesso.isEmpty())
        throw Exception(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    const QStringList tecnico = responsavelTecnicoNFe(Nota.id_nota, Nota.chave_acesso, contexto);
    if (!tecnico.isEmpty()) {
        // The kit's group replaces the one the tag query wrote (its hash follows the kit's rule).
        static const QRegularExpression kGrupoZD(QStringLiteral("^[A-Za-z]+_ZD0[2-9]="));
        linhas.erase(std::remove_if(linhas.begin(), linhas.end(),
                                    [](const QString& l) { return kGrupoZD.match(l).hasMatch(); }),
                     linhas.end());
        // Inside the note's own fields, before its first group, item or closing word.
        qsizetype onde = 1;
        while (onde < linhas.size() && linhas[onde].contains(QLatin1Char('=')) &&
               !linhas[onde].startsWith(QLatin1String("INCLUIR"), Qt::CaseInsensitive))
            ++onde;
        for (qsizetype i = 0; i < tecnico.size(); ++i)
            linhas.insert(onde + i, tecnico[i]);
        db::Query u;
        u.SQL().SetText(QStringLiteral("UPDATE torka_nfe.nota_fiscal SET arquivo_tx2 = :tx2 WHERE id_nota_fiscal = :id_nota"));
        u.ParamByName(QStringLiteral("tx2")).SetAsMemo(TextoTX2(linhas));
        u.ParamByName(QStringLiteral("id_nota")).SetAsFloat(Nota.id_nota);
        try {
            u.ExecSQL();
        } catch (const Exception&) {
            // The stored copy only serves reprinting, as the builder's own store.
        }
    }
    Nota.NFe = linhas;
}

} // namespace torka::edoc
