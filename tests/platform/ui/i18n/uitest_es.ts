<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Teste</name>
    <message><source>Cadastro de Teste</source><translation>Registro de Prueba</translation></message>
    <message><source>&amp;Sair</source><translation>&amp;Salir</translation></message>
    <message><source>&amp;Novo</source><translation>&amp;Nuevo</translation></message>
    <message><source>Deseja excluir registro?</source><translation>Desea borrar el registro?</translation></message>
</context>
</TS>
