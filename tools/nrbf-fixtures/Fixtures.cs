// Writes the snapshot dictionary fixtures with the standard binary formatter, and reads back
// what the game wrote, so that both directions are checked against a standard producer and
// reader rather than against our own reading of the format.
//
//   mono Fixtures.exe write DIR             one CASE.nrbf per case below
//   mono Fixtures.exe check GAMEDIR         reads every GAMEDIR/CASE.nrbf written by the game
//                                           and compares it with the case's dictionary
//   mono Fixtures.exe snapshot FILE KEY IV  decrypts a snapshot file and prints its entries
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Security.Cryptography;
using System.Text;

static class Fixtures {
    // A case: its name and its entries as key, value, key, value... added in this order.
    // Literals with the same text are one interned string, which is what makes the producer
    // write a repeated text as a reference to its first copy.
    class Case {
        public string Name;
        public string[] Entries;
        public Case(string name, params string[] entries) {
            Name = name;
            Entries = entries;
        }
    }

    static readonly Case[] Cases = {
        new Case("empty"),
        new Case("one-pair", "Coins", "40"),
        new Case("several-pairs", "Coins", "40", "CurrentSkin", "Duck_M", "XP", "1200"),
        new Case("repeated-values", "CurrentSkin", "Bunny_F", "UnlockedSkinSlot0", "Bunny_F",
                 "UnlockedSkinSlot1", "Bunny_M", "Bunny_M", "Bunny_M"),
        new Case("null-value", "Coins", "7", "LastLoggedPlayerName", null),
        new Case("non-ascii", "caf\u00e9", "\u2713",
                 "\u540d\u524d", "\u00dcn\u00efc\u00f6d\u00e9 \U0001F33B"),
        new Case("long-texts", LongTexts()),
    };

    // Enough entries for the bucket count to grow several times, with texts long enough for
    // one-, two- and three-byte length prefixes.
    static string[] LongTexts() {
        var entries = new List<string>();
        for (int i = 0; i < 45; ++i) {
            entries.Add("UnlockedSkinSlot" + (44 - i));
            entries.Add(new string('x', i == 44 ? 20000 : i * 40));
        }
        return entries.ToArray();
    }

    static Dictionary<string, string> Build(string[] entries) {
        var map = new Dictionary<string, string>();
        for (int i = 0; i < entries.Length; i += 2) {
            map.Add(entries[i], entries[i + 1]);
        }
        return map;
    }

    static byte[] Serialize(object graph) {
        using (var stream = new MemoryStream()) {
            new BinaryFormatter().Serialize(stream, graph);
            return stream.ToArray();
        }
    }

    static object Deserialize(byte[] bytes) {
        using (var stream = new MemoryStream(bytes)) {
            return new BinaryFormatter().Deserialize(stream);
        }
    }

    static string Show(string text) {
        return text == null ? "null" : "\"" + text + "\"";
    }

    // The game keeps no null texts: a null value comes back as empty text.
    static bool Same(Dictionary<string, string> expected, Dictionary<string, string> actual,
                     bool nullAsEmpty) {
        if (expected.Count != actual.Count) return false;
        var actualOrder = new List<string>(actual.Keys);
        int i = 0;
        foreach (var pair in expected) {
            if (actualOrder[i++] != pair.Key) return false;
            string want = nullAsEmpty && pair.Value == null ? "" : pair.Value;
            if (actual[pair.Key] != want) return false;
        }
        return true;
    }

    static int Write(string dir) {
        Directory.CreateDirectory(dir);
        foreach (var c in Cases) {
            File.WriteAllBytes(Path.Combine(dir, c.Name + ".nrbf"), Serialize(Build(c.Entries)));
        }
        return 0;
    }

    static int Check(string gameDir) {
        int failures = 0;
        foreach (var c in Cases) {
            string file = Path.Combine(gameDir, c.Name + ".nrbf");
            try {
                var read = Deserialize(File.ReadAllBytes(file)) as Dictionary<string, string>;
                bool same = read != null && Same(Build(c.Entries), read, true);
                Console.WriteLine((same ? "ok       " : "DIFFERS  ") + c.Name);
                if (!same) ++failures;
            } catch (Exception e) {
                Console.WriteLine("REFUSED  " + c.Name + ": " + e.GetType().Name + ": " + e.Message);
                ++failures;
            }
        }
        return failures == 0 ? 0 : 1;
    }

    // AES-128-CBC with zero padding, the way the snapshot file is sealed.
    static int Snapshot(string file, string key, string iv) {
        var aes = Aes.Create();
        aes.Mode = CipherMode.CBC;
        aes.Padding = PaddingMode.Zeros;
        aes.Key = Encoding.ASCII.GetBytes(key);
        aes.IV = Encoding.ASCII.GetBytes(iv);
        byte[] cipher = File.ReadAllBytes(file);
        byte[] plain = aes.CreateDecryptor().TransformFinalBlock(cipher, 0, cipher.Length);
        object graph = Deserialize(plain);
        var map = graph as Dictionary<string, string>;
        if (map == null) {
            Console.WriteLine("not a text dictionary: " + (graph == null ? "null" : graph.GetType().FullName));
            return 1;
        }
        Console.WriteLine(map.Count + " entries");
        foreach (var pair in map) {
            Console.WriteLine("  " + Show(pair.Key) + " = " + Show(pair.Value));
        }
        return 0;
    }

    static int Main(string[] args) {
        Console.OutputEncoding = new UTF8Encoding(false);
        if (args.Length == 2 && args[0] == "write") return Write(args[1]);
        if (args.Length == 2 && args[0] == "check") return Check(args[1]);
        if (args.Length == 4 && args[0] == "snapshot") return Snapshot(args[1], args[2], args[3]);
        Console.Error.WriteLine("usage: Fixtures.exe write DIR | check GAMEDIR | snapshot FILE KEY IV");
        return 2;
    }
}
