<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Teste</name>
    <message><source>Cadastro de Teste</source><translation>Test Record</translation></message>
    <message><source>&amp;Sair</source><translation>E&amp;xit</translation></message>
    <message><source>&amp;Novo</source><translation>&amp;New</translation></message>
    <message><source>Deseja excluir registro?</source><translation>Do you delete record?</translation></message>
</context>
</TS>
