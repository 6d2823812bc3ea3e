#include "runtime/base/uFiles.h"

#include <gtest/gtest.h>

#include "runtime/base/uRegistry.h"
#include "tests/support/uPrinters.h"
#include "tests/support/uScratchFolder.h"

namespace {

TEST(Files, NamesAreNotCutAtASecondByte) {
    EXPECT_EQ(ExtractFilePath("C:\\a/乗b.txt"), "C:\\a/");
    EXPECT_EQ(ExtractFileName("C:乗b.txt"), "乗b.txt");
    EXPECT_EQ(ChangeFileExt("a.b\\c", ".ini"), "a.b\\c.ini");
    EXPECT_EQ(ChangeFileExt("c.d.乗", ""), "c.d");
}

TEST(Files, PathInsideTakesOnlyNamesThatStayInTheFolder) {
    for (const String name : {"a.bmp", ".\\pic\\a b.bmp", "pic\\..\\a", "乗東", "乗..x", "console.txt", "COM10"})
        EXPECT_EQ(PathInside("C:\\app\\", name), "C:\\app\\" + name);
    EXPECT_EQ(PathInside("C:\\app\\", "pic/a"), "C:\\app\\pic\\a");

    const TStringArray refused[] = {
        {"", ".", "a\\..", "..\\a", "a/../../b", "..\\app\\a", "乗x\\..\\..\\a", "\x81/../../a", "a\x81"},
        {"\\a", "/a", "\\\\server\\share", "C:\\a", "C:a", "a:stream"},
        {".. \\a", "...\\a", "a.", "a ", "a*", "a?", "a|b", "a\"", "<a", "a\n", String("a\0b", 3)},
        {"CON", "nul.txt", "pic\\Com1", "aux .bmp", "LPT9\\a", "CONOUT$"},
    };
    for (const TStringArray& names : refused)
        for (const String& name : names) EXPECT_EQ(PathInside("C:\\app\\", name), std::nullopt) << name;
}

TEST(Files, WritesReadsMovesAndDeletes) {
    const TScratchFolder scratch;
    const String first = scratch.Path() + "新\\乗\\a.bin";
    const String second = scratch.Path() + "b.bin";
    ASSERT_TRUE(WriteFileBytes(first, String("a\0b", 3)));
    ASSERT_TRUE(WriteFileBytes(second, ""));
    EXPECT_EQ(ReadFileBytes(second), "");
    EXPECT_FALSE(FileExists(ExtractFilePath(first)));
    EXPECT_FALSE(ForceDirectories(second + "\\below"));
    EXPECT_FALSE(WriteFileBytes(scratch.Path() + "新", "a folder is in the way"));

    ASSERT_TRUE(MoveFileOver(first, second));
    EXPECT_EQ(ReadFileBytes(second), String("a\0b", 3));
    EXPECT_EQ(GetFileVersion(second), std::nullopt);
    EXPECT_TRUE(DeleteFile(second));
    EXPECT_EQ(ReadFileBytes(second), std::nullopt);
    EXPECT_GT(GetFileVersion(ModuleFileName(GetModuleHandleW(L"kernel32.dll"))).value_or(0) >> 48, 4u);
}

TEST(Files, IniFileChangesOneKeyAndKeepsTheRest) {
    const TScratchFolder scratch;
    const String name = scratch.Path() + "a.ini";
    WriteFileBytes(name, "k=outside\n[登录]\n;k=note\n K = \"東 \"\n\n[Other]\nonly=1");
    const TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("登录", "k"), "東 ");
    EXPECT_EQ(ini.ReadString("登录", "only"), "");

    EXPECT_TRUE(ini.WriteString("登录", "k", "a=乗"));
    EXPECT_TRUE(ini.WriteString("登录", "new", " x"));
    EXPECT_TRUE(ini.WriteString("Third", "k", "3"));
    EXPECT_FALSE(ini.WriteString("other", "only", "2\r\n[Injected]"));
    EXPECT_EQ(ReadFileBytes(name)->Replaced("\r\n", "/"),
              "k=outside/[登录]/;k=note/k=a=乗/new=\" x\"//[Other]/only=1/[Third]/k=3/");
}

TEST(Registry, KeepsTextsAndReadsAMissingKeyAsEmpty) {
    const String path = Format("Software\\RuntimeTest%d", Random(INT_MAX));
    TRegistryKey missing(HKEY_CURRENT_USER, path, TRegistryKey::Access::Read);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.WriteString("名", "x"));

    EXPECT_TRUE(TRegistryKey(HKEY_CURRENT_USER, "\\" + path, TRegistryKey::Access::Create).WriteString("名", "值乗"));
    const DWORD number = 'A';
    RegSetKeyValueW(HKEY_CURRENT_USER, Wide(path), L"number", REG_DWORD, &number, sizeof number);
    const TRegistryKey key(HKEY_CURRENT_USER, path, TRegistryKey::Access::Read);
    EXPECT_EQ(key.ReadString("名"), "值乗");
    EXPECT_EQ(key.ReadString("number"), "");

    EXPECT_TRUE(TRegistryKey(HKEY_CURRENT_USER, path + "\\below", TRegistryKey::Access::Create).WriteString("k", "v"));
    EXPECT_TRUE(TRegistryKey::Delete(HKEY_CURRENT_USER, "\\" + path));
    EXPECT_FALSE(TRegistryKey(HKEY_CURRENT_USER, path, TRegistryKey::Access::Read).IsOpen());
    EXPECT_FALSE(TRegistryKey::Delete(HKEY_CURRENT_USER, path));
}

}  // namespace
