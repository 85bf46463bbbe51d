// The entity editor's phone and e-mail grids filled as the user fills them: the add button, the
// row's fields, its post.
#pragma once

#include "registry/entities/U_Entidade2_Detalhe.h"

#include "platform/ui/Controls.h"

#include <gtest/gtest.h>

namespace torka::registry::testing {

inline void Telefone(TF_Entidade2_Detalhe& editor, const char* tipo, const char* numero)
{
    editor.findChild<ui::SpeedButton*>(QStringLiteral("B_Adiciona"))->Click();
    auto& q = editor.contatos.Q_Telefones;
    q.FieldByName(QStringLiteral("DESCRICAO_TIPO")).SetValue(Variant(QString::fromUtf8(tipo)));
    q.FieldByName(QStringLiteral("DDD")).SetValue(Variant(11));
    q.FieldByName(QStringLiteral("NUMERO_TELEFONE")).SetValue(Variant(QString::fromLatin1(numero)));
    q.Post();
}

inline void Email(TF_Entidade2_Detalhe& editor, const char* tipo, const char* email)
{
    editor.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton24"))->Click();
    auto& q = editor.contatos.Q_Email;
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO_MAIL")).AsString(), QStringLiteral("FA"));
    q.FieldByName(QStringLiteral("TIPO_MAIL")).SetValue(Variant(QString::fromLatin1(tipo)));
    if (*email)
        q.FieldByName(QStringLiteral("EMAIL")).SetValue(Variant(QString::fromLatin1(email)));
    q.Post();
}

} // namespace torka::registry::testing
